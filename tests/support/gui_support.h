#pragma once
// Helpers of the GUI tests: a shown main window, and the boxes that the
// default error display opens.

#include "platform/qt/list_box.h"
#include "platform/qt/paint_box.h"
#include "window/urundreim.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The Qt class a control's widget is seen as: Qt's own, except for the list
// and the paint box, whose rows and surface only the backend's classes have.
template <typename Control> struct QtClassOf { using Type = QWidget; };
template <> struct QtClassOf<platform::Button> { using Type = QPushButton; };
template <> struct QtClassOf<platform::Edit> { using Type = QLineEdit; };
template <> struct QtClassOf<platform::Label> { using Type = QLabel; };
template <> struct QtClassOf<platform::Memo> { using Type = QPlainTextEdit; };
template <> struct QtClassOf<platform::SpinEdit> { using Type = QAbstractSpinBox; };
template <> struct QtClassOf<platform::ListBox> { using Type = platform::native::ListBoxWidget; };
template <> struct QtClassOf<platform::PaintBox> { using Type = platform::native::PaintBoxWidget; };

// The Qt widget behind a control of the window, or behind the window itself.
template <typename Control> auto* Widget(const Control* control) {
    return static_cast<typename QtClassOf<Control>::Type*>(
        static_cast<QWidget*>(control->Native()));
}

// The lines of a list or a memo as Qt strings.
QStringList LinesOf(const platform::ListBox& list);
QStringList LinesOf(const platform::Memo& memo);

// A picture as a Qt image of its own.
QImage ImageOf(const platform::Picture& picture);

// A main window shown as the program shows it; closed and gone at the end.
std::unique_ptr<TFrundreim> ShowMainWindow();

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    // Where the box and its first button are, and the screen's work area.
    QRect frame;
    QRect button;
    QRect workArea;
    // The size of the box's text, and the size its lines need.
    QSize textSize;
    QSize textNeeds;
    // What Ctrl+C put on the clipboard, when the watcher was asked to press it.
    QString copied;
};

// Records every modal message box that opens while it lives and answers it
// with its first button, so that the code under test goes on. With `copy`,
// it presses Ctrl+C in each box first (the clipboard keeps what it copied).
class BoxWatcher {
public:
    enum class Copy { no, withCtrlC };
    explicit BoxWatcher(Copy copy = Copy::no);
    ~BoxWatcher();
    const std::vector<SeenBox>& Seen() const { return m_seen; }

private:
    void Poll();
    Copy m_copy;
    std::vector<SeenBox> m_seen;
    int m_timer = 0;
    class Receiver;
    std::unique_ptr<QObject> m_receiver;
};

// The device pixels of a logical rectangle at a pixel ratio: each edge at
// edge × ratio, halves rounded up.
QRect DeviceRectOf(const QRect& logical, qreal ratio);
// What a picture should look like over a device rectangle of the given size:
// each of its pixels `factor` times each way, centred on white (rounded
// toward the top-left).
QImage GrownPicture(const QImage& picture, QSize deviceSize, int factor);

// Which face picture covers person number's face in the drawing area's
// surface ("pic1" to "pic4", or "none"), each grown by `factor` at the
// surface's pixel ratio.
QString FaceOf(const TFrundreim& window, int number, int factor = 1);
// The faces of persons 1 to persons, in order.
QStringList Faces(const TFrundreim& window, int persons, int factor = 1);

// The text of a list's lines, with tabs shown as "(tab)".
QStringList Shown(const QStringList& lines);
