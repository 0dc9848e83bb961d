#pragma once
// The default error box on Qt: a QMessageBox with the stop symbol and one OK
// button. A message that fits is shown as QMessageBox lays it out; a longer
// one in lines that keep the box within the screen's work area, its middle
// left out when it is too long (LayOutBoxText). Ctrl+C copies the whole
// message, in the form Windows' own boxes use.

#include <QMessageBox>
#include <QString>

namespace platform::native {

class ErrorBox : public QMessageBox {
public:
    // `message` is the text to show, its full stop already added.
    ErrorBox(const QString& title, const QString& message);

    // The whole message, whatever the box shows of it.
    const QString& Message() const { return m_message; }
    // What Ctrl+C puts on the clipboard.
    QString CopyText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FittedText();

    QString m_message;
};

} // namespace platform::native
