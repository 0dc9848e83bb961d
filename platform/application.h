#pragma once
// The application object: title, main icon, the loop with its terminated
// flag, processing of pending events inside a handler, and the default error
// display for anything a handler throws.

#include <QApplication>
#include <QString>

namespace platform {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    void SetTitle(const QString& title);

    // Handles every event already queued, then returns without waiting.
    void ProcessMessages();

    // Ends the loop once control is back in it; nested handlers run on.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // Runs the loop until Terminate; the program's exit code is always 0.
    int Run();

    // The default error display: a modal box with the title as caption, the
    // stop symbol, one OK button and the message (see ErrorText).
    void ShowException(const QString& message);

    // Catches what escapes the handling of one event and shows it.
    bool notify(QObject* receiver, QEvent* event) override;

    static Application* Instance();

private:
    QString m_title;
    bool m_terminated = false;
};

// The message as the error box shows it: a full stop is added when the last
// character sorts after ".".
QString ErrorText(const QString& message);

} // namespace platform
