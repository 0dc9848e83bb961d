// Pastes into the real program on an X display, on every way there is (the
// paste keys, the context menu, the middle button) and into every control:
// nothing to paste (nobody owns the clipboard or the X selection, or their
// owner holds an empty text) inserts nothing and harms nothing; the log
// pastes what there is. The same cases drive the Windows program under wine
// when RUNDREIM_WINDOWS_PROGRAM names it.

#include "pinger.h"
#include "x_tools.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
const QString kWindowsProgram = qEnvironmentVariable("RUNDREIM_WINDOWS_PROGRAM");
bool UnderWine() {
    return !kWindowsProgram.isEmpty();
}
constexpr int kPatienceMs = 5000;

// Where the controls are in the client area.
const QPoint kEdit1(143, 28);
const QPoint kEdit2(143, 60);
const QPoint kSpinEdit1(484, 28);
const QPoint kSpinEdit2(484, 60);
const QPoint kMemo(1 + 350 + 616 + 60, 81 + 300);
const QPoint kListe(170, 400);
const QPoint kPaintboxCentre(351 + 307, 81 + 320);
const QPoint kPanelTop(1050, 40); // a grey strip where a press does nothing

// Sets the owner of an X selection, or gives it up for everyone with
// XCB_NONE, through a connection of its own.
class Selections {
public:
    Selections() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~Selections() { xcb_disconnect(m_connection); }
    Selections(const Selections&) = delete;
    Selections& operator=(const Selections&) = delete;

    void Release(const char* name) {
        xcb_set_selection_owner(m_connection, XCB_NONE, Atom(name), XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }
    xcb_window_t Owner(const char* name) {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, Atom(name)), nullptr);
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_NONE};
        std::free(reply);
        return owner;
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }
    xcb_connection_t* m_connection;
};

// What there is to paste: nothing anywhere, or an empty text in both places.
enum class Nothing { NoOwner, EmptyText };

class PastingProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pinger.Connected()) << "no X display";
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (UnderWine()) {
            m_process.start(QStringLiteral("wine"), {kWindowsProgram});
        } else {
            m_process.start(kProgram, {});
        }
        ASSERT_TRUE(m_process.waitForStarted());
        m_window = ProgramWindow();
        ASSERT_FALSE(m_window.isEmpty());
        Xdotool({"windowactivate", "--sync", m_window});
        QRect last;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", m_window});
                const QRect now(Field(info, "Absolute upper-left X"),
                                Field(info, "Absolute upper-left Y"), Field(info, "Width"),
                                Field(info, "Height"));
                const bool settled = now == last && now.isValid();
                last = now;
                return settled;
            },
            kPatienceMs));
        m_origin = last.topLeft();
        // Its first paint is done once the circle shows.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QPoint at = m_origin + kPaintboxCentre;
                return QGuiApplication::primaryScreen()
                           ->grabWindow(0, at.x(), at.y(), 1, 1)
                           .toImage()
                           .pixelColor(0, 0) == QColor(Qt::white);
            },
            kPatienceMs));
    }
    void TearDown() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    void Click(QPoint at, int button = 1) {
        const QPoint screen = m_origin + at;
        Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
        Xdotool({"click", QString::number(button)});
    }
    void Keys(const QStringList& keys) { Xdotool(QStringList{"key", "--clearmodifiers"} + keys); }
    void Fill(QPoint field, const QString& text) {
        Click(field);
        Keys({"ctrl+a"});
        Xdotool({"type", "--delay", "20", "--", text});
    }
    // What the control holds, by selecting all of it and copying: the copy
    // takes the clipboard from this process's marker.
    QString CopyAllFrom(QPoint at) {
        const QString marker = QStringLiteral("\x01nothing copied");
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(marker);
        Click(at);
        Keys({"ctrl+a", "ctrl+c"});
        (void)QTest::qWaitFor([&] { return clipboard->text() != marker; }, kPatienceMs);
        const QString text = clipboard->text();
        return text == marker ? QString()
                              : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // The program's visible windows: the main window, and a menu while one
    // is open.
    int VisibleWindows() {
        return int(
            Xdotool({"search", "--onlyvisible", "--pid", QString::number(m_process.processId())})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                .size());
    }
    // Opens the context menu at a point and chooses its paste entry by its
    // accelerator ("Einf&ügen" in Qt's German texts, "&Einfügen" in the
    // Windows program's own edit controls).
    void PasteFromContextMenu(QPoint at) {
        const int windows = VisibleWindows();
        Click(at, 3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return VisibleWindows() > windows; }, kPatienceMs))
            << "no context menu opened";
        Keys({UnderWine() ? "e" : "udiaeresis"});
    }
    // The program runs and its window answers the window manager's ping.
    bool Answers() {
        return m_process.state() == QProcess::Running &&
               m_pinger.Answers(m_window.toUInt(), kPatienceMs);
    }

    // Every way to paste into the control at a point, after one click into
    // it (more would be a double-click, which selects). With nothing to
    // paste the context menu's paste entry is disabled, and Escape closes
    // the menu.
    void PasteEveryWay(QPoint at, bool hasMenu) {
        Click(at);
        for (const char* keys : {"ctrl+v", "shift+Insert", "ctrl+shift+Insert"}) {
            Keys({keys});
            QTest::qWait(200); // the program may be reading this process's clipboard
        }
        if (hasMenu) {
            PasteFromContextMenu(at);
            QTest::qWait(200);
            Keys({"Escape"});
        } else {
            Click(at, 3);
        }
        Click(at, 2);
        QTest::qWait(200);
    }

    Pinger m_pinger;
    Selections m_selections;
    QProcess m_process;
    QString m_window;
    QPoint m_origin;
};

class NothingToPaste : public PastingProgram, public testing::WithParamInterface<Nothing> {};

TEST_P(NothingToPaste, nothingToPasteInsertsNothingAnywhere) {
    // Fields hold something of their own first: typed, not pasted.
    const struct {
        const char* name;
        QPoint at;
        QString holds; // empty: the control has no text to read back
        bool hasMenu = true;
    } controls[] = {
        {"Edit1", kEdit1, QStringLiteral("17")},
        {"Edit2", kEdit2, QStringLiteral("5")},
        {"SpinEdit1", kSpinEdit1, QStringLiteral("9")},
        {"SpinEdit2", kSpinEdit2, QStringLiteral("3")},
        {"Memo1", kMemo, QStringLiteral("Protokoll")},
        {"Liste", kListe, QString(), false},
    };
    for (const auto& control : controls) {
        if (!control.holds.isEmpty()) {
            Fill(control.at, control.holds);
        }
    }
    Click(kPanelTop); // leaves the last field
    if (GetParam() == Nothing::NoOwner) {
        m_selections.Release("CLIPBOARD");
        m_selections.Release("PRIMARY");
        ASSERT_EQ(m_selections.Owner("CLIPBOARD"), xcb_window_t{XCB_NONE});
        ASSERT_EQ(m_selections.Owner("PRIMARY"), xcb_window_t{XCB_NONE});
    } else {
        for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            auto* empty = new QMimeData;
            empty->setText(QString());
            QGuiApplication::clipboard()->setMimeData(empty, mode);
        }
        ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
        ASSERT_TRUE(QGuiApplication::clipboard()->ownsSelection());
    }

    for (const auto& control : controls) {
        PasteEveryWay(control.at, control.hasMenu);
        ASSERT_TRUE(Answers()) << "after the pastes into " << control.name;
        if (GetParam() == Nothing::NoOwner) {
            // Nothing the program did took the clipboard meanwhile.
            ASSERT_EQ(m_selections.Owner("CLIPBOARD"), xcb_window_t{XCB_NONE}) << control.name;
        }
    }
    // Read back last: copying takes the clipboard.
    for (const auto& control : controls) {
        if (!control.holds.isEmpty()) {
            EXPECT_EQ(CopyAllFrom(control.at), control.holds) << control.name;
        }
    }
    RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
    ASSERT_TRUE(m_process.waitForFinished(30000));
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_process.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(, NothingToPaste, testing::Values(Nothing::NoOwner, Nothing::EmptyText),
                         [](const testing::TestParamInfo<Nothing>& info) {
                             return info.param == Nothing::NoOwner ? "noOwner" : "emptyText";
                         });

// With "hello" on the clipboard and in the X selection, the log takes it on
// every way: the paste keys and the context menu paste the clipboard,
// Ctrl+Shift+Insert and the middle button the X selection where there is one
// (Windows has none).
TEST_F(PastingProgram, theLogPastesWhatThereIs) {
    const QString hello = QStringLiteral("hello");
    QGuiApplication::clipboard()->setText(hello, QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(hello, QClipboard::Selection);
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsSelection());
    struct Way {
        const char* name;
        std::function<void()> paste;
    };
    const std::vector<Way> ways = {
        {"Ctrl+V", [&] { Keys({"ctrl+v"}); }},
        {"Shift+Insert", [&] { Keys({"shift+Insert"}); }},
        {"the context menu", [&] { PasteFromContextMenu(kMemo); }},
        {"Ctrl+Shift+Insert", [&] { Keys({"ctrl+shift+Insert"}); }},
        {"the middle button", [&] { Click(kMemo, 2); }},
    };
    // One click into the log: more at the same place would select a word
    // (and make it the X selection).
    Click(kMemo);
    QString expected;
    for (const Way& way : ways) {
        const bool selection = std::strcmp(way.name, "Ctrl+Shift+Insert") == 0 ||
                               std::strcmp(way.name, "the middle button") == 0;
        if (selection && UnderWine()) {
            continue;
        }
        Keys({"ctrl+End"});
        way.paste();
        expected += hello;
        // The log's text, read without touching the clipboard or the
        // selection: they must keep "hello" for the next way.
        QTest::qWait(300);
        ASSERT_TRUE(Answers()) << "after a paste by " << way.name;
    }
    const QString log = CopyAllFrom(kMemo);
    EXPECT_EQ(log, expected);
    RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
    ASSERT_TRUE(m_process.waitForFinished(30000));
    EXPECT_EQ(m_process.exitCode(), 0);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
