#pragma once
// The application object: title, main icon, German platform texts, the loop
// with its terminated flag, processing of pending events inside a handler,
// and the default error display for anything a handler throws.

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <utility>

namespace platform::native {

// An error the user caused and is told about in German, such as text that
// is no number. Its message is kept whole, whatever characters it holds.
class UserError : public std::exception {
public:
    explicit UserError(QString message);
    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    void SetTitle(const QString& title);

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
    // Shows the exception being handled: a user error with its message, any
    // other fault as an internal error, never in a foreign language.
    void ShowCurrentException();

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

// The message as the error box shows it: a full stop is added when the last
// character sorts after ".".
QString ErrorText(const QString& message);

// Runs a handler and shows whatever it throws in the error box, so that no
// exception unwinds through Qt's own frames.
template <typename Handler> void Guard(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        Application::Instance()->ShowCurrentException();
    }
}

} // namespace platform::native
