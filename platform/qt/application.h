#pragma once
// The application object on Qt: a QApplication with the program's icon,
// German platform texts, and the loop's state that its dispatch of every
// event looks at (platform::Application's methods are in application.cpp).

#include "platform/frame_pacer.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>

namespace platform {
class Application;
}

namespace platform::native {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // A pause (platform::Application::ProcessMessages). Repaints of the
    // windows happen at most once a frame in these pauses;
    // the ones held back come at a later pause, at the latest after two
    // frames, or as soon as control is back in the loop.
    void ProcessMessages();

    // The last resort for what escapes the handling of one event unguarded.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    friend class platform::Application;

    void HoldBackRepaints();
    void ShowHeldBack();

    QTranslator m_platformTexts;
    bool m_terminated = false;
    bool m_running = false; // inside Run's loop
    int m_dispatchDepth = 0;
    int m_pauseDepth = 0; // inside ProcessMessages
    FramePacer m_pacer;
    bool m_heldBack = false; // a repaint was held back and is still to come
    QTimer m_heldBackTimer;
};

} // namespace platform::native
