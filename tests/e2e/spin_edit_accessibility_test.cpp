// A spin edit tells screen readers of every change of its value, as they
// hear it: a listener on the accessibility bus (at-spi2-core) receives
// object:property-change:accessible-value and reads the new value back over
// the bus. The test starts a session bus of its own, on which the
// accessibility bus starts on demand; it runs on a real X display, where
// Qt's bridge to that bus lives.

#include "platform/form.h"
#include "platform/qt/conversions.h"
#include "platform/qt/spin_edit.h"
#include "platform/spin_edit.h"
#include "spin_buttons.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace {

constexpr int kPatienceMs = 10000;
const QString kEventObject = QStringLiteral("org.a11y.atspi.Event.Object");

// A session bus of this process's own, ended with it; the accessibility bus
// launcher that it starts on demand ends when it does. Started before the
// application object, which finds it through the environment.
class SessionBus {
public:
    bool Start() {
        if (!m_runtime.isValid()) {
            return false;
        }
        // The accessibility bus puts its socket here, apart from other sessions.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        FILE* started = popen("dbus-daemon --session --fork --nosyslog --print-address=1 "
                              "--print-pid=1",
                              "r");
        if (started == nullptr) {
            return false;
        }
        char address[512] = {};
        char pid[32] = {};
        const bool read = std::fgets(address, sizeof address, started) != nullptr &&
                          std::fgets(pid, sizeof pid, started) != nullptr;
        pclose(started);
        m_pid = read ? std::atoi(pid) : 0;
        if (m_pid <= 0) {
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(address).trimmed());
        return true;
    }
    ~SessionBus() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
        }
    }

private:
    QTemporaryDir m_runtime;
    pid_t m_pid = 0;
};

// What a screen reader does: it registers for the event with the registry,
// listens on the accessibility bus and reads the value that changed.
class Listener : public QObject {
    Q_OBJECT
public:
    explicit Listener(const QDBusConnection& bus) : m_bus(bus) {}

    bool Listen() {
        if (!m_bus.connect(QString(), QString(), kEventObject, QStringLiteral("PropertyChange"),
                           this, SLOT(PropertyChanged(QDBusMessage)))) {
            return false;
        }
        QDBusMessage registration = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        registration << QStringLiteral("Object:PropertyChange:AccessibleValue");
        return m_bus.call(registration, QDBus::Block, kPatienceMs).type() ==
               QDBusMessage::ReplyMessage;
    }

    // The paths of the accessibles whose value changed, in order.
    const QStringList& Changed() const { return m_changed; }
    void Clear() { m_changed.clear(); }

    // An accessible's current value as read over the bus (the call is
    // answered by this very process, so it waits without blocking).
    std::optional<double> CurrentValue(const QString& sender, const QString& path) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            sender, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.atspi.Value") << QStringLiteral("CurrentValue");
        QDBusPendingCall pending = m_bus.asyncCall(get, kPatienceMs);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, kPatienceMs) ||
            pending.isError()) {
            return std::nullopt;
        }
        const QDBusPendingReply<QDBusVariant> reply(pending);
        return reply.value().variant().toDouble();
    }

    // What a screen reader does to set a value: answered by this process too.
    bool SetCurrentValue(const QString& sender, const QString& path, double value) {
        QDBusMessage set = QDBusMessage::createMethodCall(
            sender, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.a11y.atspi.Value") << QStringLiteral("CurrentValue")
            << QVariant::fromValue(QDBusVariant(value));
        QDBusPendingCall pending = m_bus.asyncCall(set, kPatienceMs);
        return QTest::qWaitFor([&] { return pending.isFinished(); }, kPatienceMs) &&
               !pending.isError();
    }

    // The program's name on the accessibility bus, once it has sent a change.
    QString Sender() const { return m_sender; }

private slots:
    void PropertyChanged(const QDBusMessage& message) {
        if (message.arguments().value(0).toString() == QStringLiteral("accessible-value")) {
            m_sender = message.service();
            m_changed.append(message.path());
        }
    }

private:
    QDBusConnection m_bus;
    QStringList m_changed;
    QString m_sender;
};

QString PathOf(QObject* object) {
    return QStringLiteral("/org/a11y/atspi/accessible/") +
           QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
}

class SpinEditOnTheBus : public testing::Test {
public:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        control = form.Create<platform::SpinEdit>(form);
        spin = platform::native::WidgetOf<platform::native::SpinEditWidget>(*control);
        control->SetRange(1, 50);
        control->SetValue(41);
        probe = new QSpinBox(&window);
        layout->addWidget(spin);
        layout->addWidget(probe);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();

        // The accessibility bus, as Qt's bridge found it through the session bus.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, kPatienceMs);
        const QString address = reply.arguments().value(0).toString();
        ASSERT_FALSE(address.isEmpty()) << reply.errorMessage().toStdString();
        const QDBusConnection bus =
            QDBusConnection::connectToBus(address, QStringLiteral("screen reader"));
        ASSERT_TRUE(bus.isConnected()) << bus.lastError().message().toStdString();
        listener = std::make_unique<Listener>(bus);
        ASSERT_TRUE(listener->Listen());

        // The plain spin box's report has arrived: the program knows of the
        // listener.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Barrier(200); }, kPatienceMs))
            << "no value change arrived on the accessibility bus";
        listener->Clear();
    }
    void TearDown() override {
        listener.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("screen reader"));
    }

    // Has another spin box announce a change and waits for it: what the
    // program announced before has arrived by then, as the bus keeps the
    // order of one sender's signals.
    bool Barrier(int timeoutMs = kPatienceMs) {
        probe->setValue(probe->value() == 1 ? 2 : 1);
        QAccessibleValueChangeEvent change(probe, probe->value());
        QAccessible::updateAccessibility(&change);
        const QString probePath = PathOf(probe);
        return QTest::qWaitFor([&] { return listener->Changed().contains(probePath); }, timeoutMs);
    }

    QPoint Button(QStyle::SubControl button) const { return SpinButtonCentre(*spin, button); }

    platform::Form form{u"", {200, 100}};
    QWidget& window = *platform::native::WidgetOf(form);
    platform::SpinEdit* control = nullptr;
    platform::native::SpinEditWidget* spin = nullptr;
    QSpinBox* probe = nullptr;
    std::unique_ptr<Listener> listener;
};

TEST_F(SpinEditOnTheBus, everyChangeOfTheValueIsAnnounced) {
    const struct {
        const char* what;
        const char* before; // the text the spin edit holds first
        std::function<void(SpinEditOnTheBus&)> change;
        double after;
    } cases[] = {
        {"the Up key", "10", [](auto& t) { QTest::keyClick(t.spin, Qt::Key_Up); }, 11},
        {"the Down key", "10", [](auto& t) { QTest::keyClick(t.spin, Qt::Key_Down); }, 9},
        {"the up button", "10",
         [](auto& t) {
             QTest::mouseClick(t.spin, Qt::LeftButton, {}, t.Button(QStyle::SC_SpinBoxUp));
         },
         11},
        {"the down button", "10",
         [](auto& t) {
             QTest::mouseClick(t.spin, Qt::LeftButton, {}, t.Button(QStyle::SC_SpinBoxDown));
         },
         9},
        {"setting the value", "10", [](auto& t) { t.spin->SetValue(25); }, 25},
        {"setting the value clamped", "10", [](auto& t) { t.spin->SetValue(99); }, 50},
        {"a screen reader setting the value", "10",
         [](auto& t) { t.listener->SetCurrentValue(t.listener->Sender(), PathOf(t.spin), 30); },
         30},
        {"typing a digit", "1", [](auto& t) { QTest::keyClicks(t.spin, QStringLiteral("7")); }, 17},
        {"typing out of range", "4", [](auto& t) { QTest::keyClicks(t.spin, QStringLiteral("4")); },
         44},
        {"deleting a digit", "17", [](auto& t) { QTest::keyClick(t.spin, Qt::Key_Backspace); }, 1},
        {"typing what is no number", "12", [](auto& t) { QTest::keyClick(t.spin, Qt::Key_Minus); },
         1},
    };
    const QString path = PathOf(spin);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        spin->setFocus();
        control->SetText(QString::fromLatin1(c.before).toStdU16String());
        spin->findChild<QLineEdit*>()->end(false);
        ASSERT_TRUE(Barrier());
        listener->Clear();

        c.change(*this);
        // Keys reach the program once the accessibility bus has seen them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return spin->Value() == c.after; }, kPatienceMs))
            << "the value is " << spin->Value();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return listener->Changed().contains(path); }, kPatienceMs))
            << "no accessible-value change arrived";
        EXPECT_EQ(listener->CurrentValue(listener->Sender(), path), std::optional<double>(c.after));
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A screen reader is there: Qt's bridge talks to the bus from the start.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    SessionBus sessionBus;
    if (!sessionBus.Start()) {
        std::fprintf(stderr, "could not start a session bus (dbus-daemon)\n");
        return 1;
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

#include "spin_edit_accessibility_test.moc"
