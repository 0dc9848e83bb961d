#pragma once
// A top-level window of fixed size with a system menu and a close button
// only. Showing runs its show handler first, then centres its outer frame on
// the screen; closing it asks the application to terminate and leaves it on
// screen until the loop ends. Where the window system maximises it anyway
// (Qt's own title bar on Wayland offers that), it comes back to its size.
// Whatever the window system uncovers is painted again, never only copied
// back from Qt's stored image.

#include <QWidget>
#include <functional>

namespace platform::native {

class Form : public QWidget {
public:
    Form(const QString& caption, const QSize& clientSize);

    void OnShow(std::function<void()> handler) { m_onShow = std::move(handler); }
    // Show handler, centring, then visible.
    void ShowCentred();
    // Carries out at once a repaint that is pending for the window, and
    // nothing else.
    void Update();

    // Where the window's outer frame goes: centred, never at a negative place.
    static QPoint CentredPosition(const QRect& screen, const QSize& outerSize);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Wayland: a maximised state is filled for the moment and left at once.
    void KeepSizeOnWayland();
    void WaylandStateChanged();

    std::function<void()> m_onShow;
    QSize m_fixedSize;
    bool m_sizeFreed = false;
    bool m_leaveMaximised = false; // once the maximised size is on screen
};

} // namespace platform::native
