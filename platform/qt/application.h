#pragma once
// The application object on Qt: title, main icon, German platform texts, the
// loop with its terminated flag, processing of pending events inside a
// handler, and the default error display for anything a handler throws.

#include <QApplication>
#include <QString>
#include <QTranslator>

namespace platform::native {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    void SetTitle(const QString& title);
    void ResetTerminated() { m_terminated = false; }

    // Handles every event already queued, then returns without waiting.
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
    QString m_title;
    QTranslator m_platformTexts;
    bool m_terminated = false;
    bool m_running = false; // inside Run's loop
    int m_dispatchDepth = 0;
};

} // namespace platform::native
