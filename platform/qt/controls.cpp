#include "platform/qt/controls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <memory>
#include <stdexcept>

namespace platform::native {

Label::Label(QWidget* parent, const QString& caption, Sizing sizing)
    : QLabel(caption, parent), m_autoSize(sizing == Sizing::FitText) {
    setFocusPolicy(Qt::NoFocus);
    // A label shows its panel's colour, which stays light under any scheme.
    QPalette ink = palette();
    ink.setColor(QPalette::WindowText, Qt::black);
    setPalette(ink);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (m_autoSize) {
        adjustSize();
    }
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    if (m_autoSize) {
        adjustSize();
    }
}

Button::Button(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    // Before the layout sees the new text, so that it is laid out once.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                TextChanging(position, added);
                TextChanged(removed);
            });
}

namespace {

// Whether the text has a run of at least Memo::kLongestWord characters
// without a place where a line may break.
bool HasLongWord(const QString& text) {
    if (text.size() < Memo::kLongestWord) {
        return false;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        if (next - last >= Memo::kLongestWord) {
            return true;
        }
        last = next;
    }
    return false;
}

} // namespace

void Memo::TextChanging(int position, int added) {
    if (m_wrapAnywhere || added == 0) {
        return;
    }
    // Only the paragraphs that took the new text can have a new long word.
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid();
         block = block.next()) {
        if (HasLongWord(block.text())) {
            m_wrapAnywhere = true;
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        if (block == last) {
            return;
        }
    }
}

void Memo::TextChanged(int removed) {
    if (!m_wrapAnywhere || removed == 0) {
        return;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (HasLongWord(block.text())) {
            return;
        }
    }
    m_wrapAnywhere = false;
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void Memo::SetColor(const QColor& color) {
    QPalette own = palette();
    own.setColor(QPalette::Base, color);
    own.setColor(QPalette::Text, Qt::black);
    setPalette(own);
}

// Qt 6.4's own paste reads the clipboard's data even when there is none
// (nothing owns the clipboard or the X selection) and crashes: the memo
// pastes by itself on every way there is, keys, context menu and middle
// button, and nothing to paste inserts nothing.
void Memo::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty()) {
        insertPlainText(text);
        ensureCursorVisible();
    }
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X selection where there is one.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
    }
    menu->exec(event->globalPos());
}

// The middle button pastes the X selection at the click, as in any editable
// text on X11; its press and double-click do nothing else.
void Memo::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void Memo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        Paste(QClipboard::Selection);
    }
}

QStringList Memo::Lines() const {
    QStringList lines;
    if (document()->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

Image::Image(QWidget* parent, const QSize& size) : QWidget(parent) {
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

} // namespace platform::native
