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
#include <algorithm>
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

// Gives a keysym a key of its own on the display's keyboard for good. xdotool
// types a keysym that no key has by binding a spare key to it for the moment
// and unbinding it again; a program that reads the event after the unbinding
// (a busy machine) gets no character, and a menu stays open.
void BindKey(xcb_keysym_t lower, xcb_keysym_t upper) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (reply) {
        const int perKey = reply->keysyms_per_keycode;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        int spare = -1;
        bool bound = false;
        for (int key = 0; key < count && !bound; ++key) {
            const xcb_keysym_t* own = keysyms + key * perKey;
            bound = std::find(own, own + perKey, lower) != own + perKey;
            if (spare < 0 &&
                std::all_of(own, own + perKey, [](xcb_keysym_t k) { return k == 0; })) {
                spare = key;
            }
        }
        if (!bound && spare >= 0) {
            std::vector<xcb_keysym_t> both(perKey, 0);
            both[0] = lower;
            both[1 % perKey] = upper;
            xcb_change_keyboard_mapping(connection, 1, xcb_keycode_t(first + spare), perKey,
                                        both.data());
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection),
                                                nullptr)); // done once this returns
        }
        std::free(reply);
    }
    xcb_disconnect(connection);
}

// What there is to paste: nothing anywhere, or an empty text in both places.
enum class Nothing { NoOwner, EmptyText };

class PastingProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pinger.Connected()) << "no X display";
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!UnderWine()) {
            BindKey(0x00fc, 0x00dc); // udiaeresis, Udiaeresis: the paste entry's accelerator
        }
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
    // Keys go to the window with the keyboard focus: the program's, or they
    // are lost.
    void Keys(const QStringList& keys) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Xdotool({"getwindowfocus"}) == m_window; }, kPatienceMs))
            << "the program's window does not have the keyboard focus for "
            << keys.join(' ').toStdString();
        Xdotool(QStringList{"key", "--clearmodifiers"} + keys);
    }
    // Whether this process has handled a change of a selection's owner by
    // the end of the wait. Qt in this process asks for a selection, and sets
    // its owner, with the time of the last event it handled; the server
    // ignores an owner set with a time older than the selection's last
    // change, and Qt in the program refuses a request older than its taking
    // the selection. Once this process has handled the change, its time is
    // new enough.
    bool ChangeSeen(QClipboard::Mode mode, const std::function<void()>& change,
                    const std::function<bool()>& done) {
        bool seen = false;
        const auto connection =
            QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed,
                             [&](QClipboard::Mode changed) { seen = seen || changed == mode; });
        change();
        const bool handled = QTest::qWaitFor([&] { return seen && done(); }, kPatienceMs);
        QObject::disconnect(connection);
        return handled;
    }
    // Gives a selection up for everyone, at the server's time.
    void Release(QClipboard::Mode mode) {
        const char* name = mode == QClipboard::Clipboard ? "CLIPBOARD" : "PRIMARY";
        EXPECT_TRUE(ChangeSeen(
            mode, [&] { m_selections.Release(name); }, [] { return true; }));
    }
    // Takes a selection for this process with data of its own.
    void Own(QClipboard::Mode mode, QMimeData* data) {
        Release(mode);
        QGuiApplication::clipboard()->setMimeData(data, mode);
    }
    void Fill(QPoint field, const QString& text) {
        Click(field);
        Keys({"ctrl+a"});
        Xdotool({"type", "--delay", "20", "--", text});
    }
    // What the control holds, by selecting all of it and copying: the copy
    // gives the clipboard a new owner. The clipboard keeps what it holds
    // until then, for pastes the program may not have made yet; after a copy
    // of ours nobody owns it until the next one.
    QString CopyAllFrom(QPoint at) {
        xcb_window_t before = m_selections.Owner("CLIPBOARD");
        if (before != XCB_NONE && before == m_copied) {
            Release(QClipboard::Clipboard);
            before = XCB_NONE;
        }
        const bool copied = ChangeSeen(
            QClipboard::Clipboard,
            [&] {
                Click(at);
                Keys({"ctrl+a", "ctrl+c"});
            },
            [&] { return m_selections.Owner("CLIPBOARD") != before; });
        if (!copied) {
            return QString();
        }
        m_copied = m_selections.Owner("CLIPBOARD");
        return QGuiApplication::clipboard()->text().replace(QStringLiteral("\r\n"),
                                                            QStringLiteral("\n"));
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
    // closes = false: the entry is disabled, and Escape closes the menu.
    // Either way the menu is gone before anything else is sent.
    void PasteFromContextMenu(QPoint at, bool closes = true) {
        const int windows = VisibleWindows();
        Click(at, 3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return VisibleWindows() > windows; }, kPatienceMs))
            << "no context menu opened";
        Keys({UnderWine() ? "e" : "udiaeresis"});
        if (!closes) {
            Keys({"Escape"});
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return VisibleWindows() == windows; }, kPatienceMs))
            << "the context menu did not close";
    }
    // The program runs and its window answers the window manager's ping.
    bool Answers() {
        return m_process.state() == QProcess::Running &&
               m_pinger.Answers(m_window.toUInt(), kPatienceMs);
    }
    // The program has handled the keys and clicks sent so far. Qt answers a
    // ping while it reads the X events, and handles input read with it just
    // after; a second ping, sent once the first is answered, comes after
    // them.
    bool Settled() { return Answers() && Answers(); }

    // Every way to paste into the control at a point, after one click into
    // it (more would be a double-click, which selects). With nothing to
    // paste the context menu's paste entry is disabled, and Escape closes
    // the menu.
    void PasteEveryWay(QPoint at, bool hasMenu) {
        Click(at);
        for (const char* keys : {"ctrl+v", "shift+Insert", "ctrl+shift+Insert"}) {
            Keys({keys});
        }
        if (hasMenu) {
            PasteFromContextMenu(at, false);
        } else {
            Click(at, 3);
        }
        Click(at, 2);
    }

    Pinger m_pinger;
    Selections m_selections;
    QProcess m_process;
    QString m_window;
    QPoint m_origin;
    xcb_window_t m_copied = XCB_NONE; // the clipboard's owner after the last copy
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
    // Its selecting of all of a field makes the program the X selection's
    // owner: done before the selections are set.
    ASSERT_TRUE(Settled());
    if (GetParam() == Nothing::NoOwner) {
        m_selections.Release("CLIPBOARD");
        m_selections.Release("PRIMARY");
        ASSERT_EQ(m_selections.Owner("CLIPBOARD"), xcb_window_t{XCB_NONE});
        ASSERT_EQ(m_selections.Owner("PRIMARY"), xcb_window_t{XCB_NONE});
    } else {
        for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            auto* empty = new QMimeData;
            empty->setText(QString());
            Own(mode, empty);
        }
        ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
        ASSERT_TRUE(QGuiApplication::clipboard()->ownsSelection());
        ASSERT_NE(m_selections.Owner("CLIPBOARD"), xcb_window_t{XCB_NONE});
        ASSERT_EQ(m_selections.Owner("PRIMARY"), m_selections.Owner("CLIPBOARD"));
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
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        auto* text = new QMimeData;
        text->setText(hello);
        Own(mode, text);
    }
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsSelection());
    ASSERT_NE(m_selections.Owner("CLIPBOARD"), xcb_window_t{XCB_NONE});
    ASSERT_EQ(m_selections.Owner("PRIMARY"), m_selections.Owner("CLIPBOARD"));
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
        // Nothing to wait for: the program handles input in order, and the
        // clipboard and the selection keep "hello" until the copy that
        // reads the log back.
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
