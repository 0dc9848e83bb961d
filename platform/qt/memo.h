#pragma once
// The memo on Qt: a QPlainTextEdit that makes every paste itself, since Qt
// 6.4's own paste crashes when there is nothing to paste, and that wraps
// anywhere while it holds a very long word. With a colour of its own it
// writes black, whatever the desktop's colour scheme: its background keeps
// its colour under a dark scheme too; without one it takes the scheme's
// colours for text fields.

#include <QClipboard>
#include <QPlainTextEdit>

namespace platform::native {

class MemoWidget : public QPlainTextEdit {
public:
    explicit MemoWidget(QWidget* parent);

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

} // namespace platform::native
