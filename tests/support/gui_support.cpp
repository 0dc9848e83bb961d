/*
 * Sets up the main window for a test and reads what the window and its message boxes show back as
 * plain Qt values. A modal box blocks the code that opened it, so BoxWatcher works from a timer:
 * the box's own event loop delivers the ticks, and a tick records the box and then clicks it away.
 * The face checks compare pixels: FaceOf cuts a device rectangle out of the paint box's surface
 * and looks for the picture that, grown the same way, equals it. ShowMainWindow resets state in
 * urundreim that all windows share, and FaceOf reads the geometry from there, so it describes the
 * current layout.
 */
#include "gui_support.h"

#include "platform/qt/canvas.h"
#include "platform/qt/conversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimerEvent>
#include <cmath>
#include <gtest/gtest.h>

std::unique_ptr<TFrundreim> ShowMainWindow() {
    // Each window starts with the unit's state as the program starts with it,
    // whatever the cases before it left there.
    urundreim::Idle = true;
    urundreim::Geometry = CircleGeometry();
    urundreim::ChosenIndex = 0;
    auto window = std::make_unique<TFrundreim>();
    window->ShowCentred();
    // EXPECT, not ASSERT: ASSERT returns without a value, which a function with a result can't do.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget(window.get())));
    return window;
}

// Overriding timerEvent takes a QObject; keeping it here spares BoxWatcher from being one.
class BoxWatcher::Receiver : public QObject {
public:
    explicit Receiver(BoxWatcher* watcher) : m_watcher(watcher) {}

protected:
    void timerEvent(QTimerEvent*) override { m_watcher->Poll(); }

private:
    BoxWatcher* m_watcher;
};

// The receiver's plain pointer stays valid because a BoxWatcher can be neither copied (unique_ptr
// member) nor moved (declared destructor).
BoxWatcher::BoxWatcher(Copy copy) : m_copy(copy), m_receiver(std::make_unique<Receiver>(this)) {
    m_timer = m_receiver->startTimer(10);
}

BoxWatcher::~BoxWatcher() {
    m_receiver->killTimer(m_timer);
}

void BoxWatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Also keeps a box that was already answered, and so hidden, from being recorded twice.
    if (!box || !box->isVisible()) {
        return;
    }
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.format = box->textFormat();
    for (QAbstractButton* button : box->buttons()) {
        seen.buttons.append(button->text());
    }
    seen.frame = box->frameGeometry();
    QAbstractButton* first = box->buttons().front();
    seen.button = QRect(first->mapToGlobal(QPoint(0, 0)), first->size());
    seen.workArea = box->screen()->availableGeometry();
    // Qt's internal name for the text label; if no label has it, both sizes stay invalid. Wrapped
    // text has no fixed height, so its need is measured at the present width.
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.textSize = label->size();
        seen.textNeeds = label->wordWrap()
                             ? QSize(label->width(), label->heightForWidth(label->width()))
                             : label->sizeHint();
    }
    if (m_copy == Copy::withCtrlC) {
        // Emptied first, so that text left by an earlier box can't pass for this one's.
        QGuiApplication::clipboard()->clear();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_C,
                        Qt::ControlModifier);
        seen.copied = QGuiApplication::clipboard()->text();
    }
    // Stored before the click, which closes the box and lets the code under test go on.
    m_seen.push_back(seen);
    box->buttons().front()->click();
}

QImage ImageOf(const platform::Picture& picture) {
    return platform::native::PictureImage(picture).copy();
}

namespace {

QStringList ToQStringList(const std::vector<platform::Text>& lines) {
    QStringList list;
    for (const platform::Text& line : lines) {
        list.append(platform::native::ToQString(line));
    }
    return list;
}

} // namespace

QStringList LinesOf(const platform::ListBox& list) {
    return ToQStringList(list.Lines());
}

QStringList LinesOf(const platform::Memo& memo) {
    return ToQStringList(memo.Lines());
}

// Rounding edges instead of sizes lets neighbours meet without gap or overlap. At ratio 1.5, left
// 0 and width 3 give pixels 0 to 4, but left 1 and width 3 give 2 to 5. The -1 is there because
// QRect's corner points are inclusive.
QRect DeviceRectOf(const QRect& logical, qreal ratio) {
    const auto edge = [ratio](int v) { return static_cast<int>(std::floor(v * ratio + 0.5)); };
    return QRect(QPoint(edge(logical.left()), edge(logical.top())),
                 QPoint(edge(logical.left() + logical.width()) - 1,
                        edge(logical.top() + logical.height()) - 1));
}

QImage GrownPicture(const QImage& picture, QSize deviceSize, int factor) {
    QImage grown(deviceSize, picture.format());
    grown.fill(qRgb(255, 255, 255));
    // The grown picture must fit into deviceSize. A spare odd pixel goes right or below: 3 pixels
    // in 4 start at 0, in 5 at 1.
    const QPoint corner((deviceSize.width() - picture.width() * factor) / 2,
                        (deviceSize.height() - picture.height() * factor) / 2);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    grown.setPixel(corner + QPoint(x * factor + dx, y * factor + dy),
                                   picture.pixel(x, y));
                }
            }
        }
    }
    return grown;
}

QString FaceOf(const TFrundreim& window, int number, int factor) {
    const std::pair<const char*, const platform::Image*> pictures[] = {
        {"pic1", window.pic1}, {"pic2", window.pic2}, {"pic3", window.pic3}, {"pic4", window.pic4}};
    const QImage& surface = Widget(window.Paintbox)->Surface();
    // Persons count from 1, the geometry from 0.
    const CirclePoint corner = urundreim::Geometry.FaceTopLeft(number - 1);
    for (const auto& [name, image] : pictures) {
        const QImage picture = ImageOf(image->Picture());
        const QRect device = DeviceRectOf(QRect(QPoint(corner.x, corner.y), picture.size()),
                                          surface.devicePixelRatio());
        // QImage equality covers size and format too, so the surface must share the picture's
        // format to match.
        if (surface.copy(device) == GrownPicture(picture, device.size(), factor)) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("none");
}

QStringList Faces(const TFrundreim& window, int persons, int factor) {
    QStringList faces;
    for (int number = 1; number <= persons; ++number) {
        faces.append(FaceOf(window, number, factor));
    }
    return faces;
}

QStringList Shown(const QStringList& lines) {
    QStringList shown;
    // A copy, since replace changes the string in place.
    for (QString line : lines) {
        shown.append(line.replace(QLatin1Char('\t'), QStringLiteral("(tab)")));
    }
    return shown;
}
