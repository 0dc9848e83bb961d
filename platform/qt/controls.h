#pragma once
// The small controls of the window: labels that fit their text, push buttons
// that Enter clicks as well as Space, a memo of lines, and a hidden holder of
// a picture. Labels and a memo of a colour of its own write in the window
// font's colour, black, whatever the desktop's colour scheme: their
// backgrounds keep their colours under a dark scheme too.

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace platform::native {

class Label : public QLabel {
public:
    // An auto-sized label fits its text whenever the text changes.
    enum class Sizing { FitText, Fixed };
    Label(QWidget* parent, const QString& caption, Sizing sizing = Sizing::FitText);
    void SetCaption(const QString& caption);

private:
    bool m_autoSize;
};

class Button : public QPushButton {
public:
    Button(QWidget* parent, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class Memo : public QPlainTextEdit {
public:
    explicit Memo(QWidget* parent);
    // A background of its own, with black text on it; without one the memo
    // takes the scheme's colours for text fields.
    void SetColor(const QColor& color);
    QStringList Lines() const;

    // Lines wrap at word boundaries, and anywhere inside a word too long for
    // a line. Qt looks for the end of such a word again for every line it
    // wraps, so a word of this many characters or more makes the memo wrap
    // anywhere while it holds one: a long paste stays quick to lay out.
    static constexpr int kLongestWord = 1000;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
    void TextChanging(int position, int added);
    void TextChanged(int removed);
    bool m_wrapAnywhere = false;
};

// Where a picture is held: hidden, of the picture's size.
class Image : public QWidget {
public:
    Image(QWidget* parent, const QSize& size);
};

} // namespace platform::native
