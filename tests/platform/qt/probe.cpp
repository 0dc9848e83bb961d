// The contract's probe on Qt's offscreen platform: Qt Test's mouse and keys,
// the pixels that the offscreen backing store holds, Qt's message boxes.
// Controls are reached as the widgets behind them, through Qt's public
// classes alone.

#include "contract/probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace contract {

namespace {

// The cast checks nothing at run time, so it relies on the control's native handle being a
// QWidget.
QWidget* WidgetOf(const platform::Control& control) {
    return static_cast<QWidget*>(control.Native());
}

// The size counts UTF-16 units, so a character outside the basic plane counts as two. Passing it
// explicitly also keeps text after an embedded null.
platform::Text FromQString(const QString& text) {
    return platform::Text(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// Where the keyboard acts: the focus widget, or the active window without one.
QWidget* KeyTarget() {
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    // Null when no window of the application is active, so Press and Type need a form shown first.
    return QApplication::activeWindow();
}

Qt::Key QtKey(Key key) {
    switch (key) {
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::PageUp:
        return Qt::Key_PageUp;
    case Key::PageDown:
        return Qt::Key_PageDown;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    case Key::Return:
        return Qt::Key_Return;
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Space:
        return Qt::Key_Space;
    case Key::Backspace:
        return Qt::Key_Backspace;
    }
    // Reached only by a value outside the enumerators. Without a default label, the compiler can
    // warn when a new Key has no case.
    return Qt::Key_unknown;
}

QPoint Middle(const QWidget* widget) {
    return widget->rect().center();
}

} // namespace

// Goes together with WhyNot: a capability refused here needs its reason there.
bool Can(Capability capability) {
    return capability != Capability::ThrowThroughAClick;
}

const char* WhyNot(Capability capability) {
    if (capability == Capability::ThrowThroughAClick) {
        return "Qt's widgets run no clean-up as an exception unwinds their event frames: "
               "the click's event objects leak";
    }
    return "";
}

const char* Backend() {
    return "Qt";
}

void Show(platform::Form& form) {
    form.ShowCentred();
    QWidget* window = WidgetOf(form);
    QApplication::setActiveWindow(window);
    // A timeout is recorded as a failure but does not return, so the pending events are still
    // handled.
    if (!QTest::qWaitForWindowActive(window)) {
        ADD_FAILURE() << "the form did not become active";
    }
    HandlePending();
}

bool Visible(const platform::Control& control) {
    return WidgetOf(control)->isVisible();
}

platform::Rect ScreenArea() {
    // The whole screen, including what taskbars or docks take up.
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    return {area.left(), area.top(), area.width(), area.height()};
}

// Includes the title bar and borders that the window system adds around the form.
platform::Rect OuterFrame(const platform::Form& form) {
    const QRect frame = WidgetOf(form)->frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void RequestClose(platform::Form& form) {
    QWidget* window = WidgetOf(form);
    // The close runs from the event loop, after this call has returned. With the window as
    // context, the timer's call is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [window] { window->close(); });
}

// Handles what is pending and returns; a timer that is not due yet is not waited for.
void HandlePending() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Events keep running between two checks of the condition, so timers and repaints can make it
// true.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void Click(const platform::Control& control, platform::Point at) {
    QTest::mouseClick(WidgetOf(control), Qt::LeftButton, {}, QPoint(at.x, at.y));
}

// Returns before the click happens, so the caller can first enter a wait or set up what the click
// needs. A click that opens a modal loop then blocks the timer's call, not the caller.
void ClickLater(const platform::Control& control) {
    QWidget* widget = WidgetOf(control);
    QTimer::singleShot(0, widget,
                       [widget] { QTest::mouseClick(widget, Qt::LeftButton, {}, Middle(widget)); });
}

void Press(Key key, bool shift) {
    QTest::keyClick(KeyTarget(), QtKey(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void Type(std::u16string_view text) {
    // The length is passed because a string view need not end in a null.
    QTest::keyClicks(KeyTarget(),
                     QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

bool HasFocus(const platform::Control& control) {
    QWidget* widget = WidgetOf(control);
    QWidget* focus = QApplication::focusWidget();
    // A composite control may give the focus to a child, such as the line edit inside a spin box.
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

char16_t DecimalPoint() {
    return QLocale().decimalPoint().front().unicode();
}

// What the window's backing store holds where the control lies: what the
// offscreen screen shows, with no paint of its own (QWidget::grab would
// paint the widget anew).
Pixels Capture(const platform::Control& control) {
    // Outstanding repaints must reach the backing store first, or the shot would show the state
    // before them.
    HandlePending();
    QWidget* widget = WidgetOf(control);
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    const QImage shot =
        window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    Pixels pixels;
    pixels.width = shot.width();
    pixels.height = shot.height();
    // Row by row from the top: in a shot 10 wide, the pixel at x 3, y 2 has index 23. The mask
    // drops the alpha byte, so opaque red 0xFFFF0000 becomes 0xFF0000.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            pixels.rgb.push_back(shot.pixel(x, y) & 0xFFFFFFu);
        }
    }
    return pixels;
}

double AverageCharWidth(const platform::Control& control) {
    return QFontMetricsF(WidgetOf(control)->font()).averageCharWidth();
}

void RepaintPart(const platform::Control& paintBox, const platform::Rect& part) {
    // repaint paints before it returns, where update would only queue the paint.
    WidgetOf(paintBox)->repaint(QRect(part.left, part.top, part.width, part.height));
}

// Polls for the application's modal message box on a timer, which Qt's
// modal loops dispatch too.
class BoxWatcher::Impl : public QObject {
public:
    Impl() { m_timer = startTimer(10); }
    ~Impl() override { killTimer(m_timer); }
    std::vector<SeenBox> seen;

protected:
    void timerEvent(QTimerEvent*) override {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The cast gives null both without a modal widget and for a modal dialog of another kind;
        // either way the next tick looks again.
        if (!box || !box->isVisible() || box->buttons().isEmpty()) {
            return;
        }
        SeenBox one;
        one.caption = FromQString(box->windowTitle());
        one.text = FromQString(box->text());
        one.stopSymbol = box->icon() == QMessageBox::Critical;
        for (QAbstractButton* button : box->buttons()) {
            // Drops the mnemonic marker: "&OK" is recorded as "OK".
            one.buttons.push_back(FromQString(QString(button->text()).remove(QLatin1Char('&'))));
        }
        seen.push_back(one);
        // Comes last because the click ends the box: its texts must be read and stored by then.
        box->buttons().front()->click();
    }

private:
    int m_timer = 0;
};

BoxWatcher::BoxWatcher() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, as the unique_ptr needs to delete it.
BoxWatcher::~BoxWatcher() = default;

// The list grows while events run, so a reference to one of its elements may not outlast the next
// box.
const std::vector<SeenBox>& BoxWatcher::Seen() const {
    return m_impl->seen;
}

} // namespace contract
