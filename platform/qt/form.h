#pragma once
// The form on Qt: a top-level widget. Where the window system maximises it
// anyway (Qt's own title bar on Wayland offers that), it comes back to its
// size. Whatever the window system uncovers is painted again, never only
// copied back from Qt's stored image.

#include <QWidget>

namespace platform {
class Form;
}

namespace platform::native {

class FormWidget : public QWidget {
public:
    FormWidget(const QString& caption, const QSize& clientSize);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class platform::Form;

    // Wayland: a maximised state is filled for the moment and left at once.
    void KeepSizeOnWayland();
    void WaylandStateChanged();

    QSize m_fixedSize;
    bool m_sizeFreed = false;
    bool m_leaveMaximised = false; // once the maximised size is on screen
};

} // namespace platform::native
