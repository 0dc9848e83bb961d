#pragma once
// Helpers of the GUI tests: a shown main window, and the boxes that the
// default error display opens.

#include "platform/qt/native.h"
#include "window/urundreim.h"

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The Qt widget behind a control of the window, or behind the window itself.
template <typename Control> auto* Widget(Control* control) {
    return platform::native::NativeOf(control);
}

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
