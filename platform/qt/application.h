#pragma once
// The application object on Qt: title, main icon, German platform texts, the
// loop with its terminated flag, processing of pending events inside a
// handler, and the default error display for anything a handler throws.

#include "platform/frame_pacer.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QTranslator>

namespace platform::native {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    void SetTitle(const QString& title);
    void ResetTerminated() { m_terminated = false; }

    // Handles every event already queued, then returns without waiting.
    // Repaints of the windows happen at most once a frame in these pauses;
    // the ones held back come at a later pause, at the latest after two
    // frames, or as soon as control is back in the loop.
    void ProcessMessages();

    // Sets the terminated flag: the loop ends once control is back in it,
    // while handlers that are still running go on with everything working.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // Runs the loop until the terminated flag is set.
    void Run();

    // The default error display: a modal box with the title as caption, the
    // stop symbol, one OK button and the message as plain text (see ErrorText).
    void ShowException(const QString& message);

    // The last resort for what escapes the handling of one event unguarded.
    bool notify(QObject* receiver, QEvent* event) override;

    static Application* Instance();

private:
    void HoldBackRepaints();
    void ShowHeldBack();

    QString m_title;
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
