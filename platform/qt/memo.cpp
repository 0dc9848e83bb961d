#include "platform/qt/memo.h"

#include "platform/controls.h"
#include "platform/qt/conversions.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <memory>

namespace platform {
namespace native {

MemoWidget::MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {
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

// Whether the text has a run of at least MemoWidget::kLongestWord characters
// without a place where a line may break.
bool HasLongWord(const QString& text) {
    if (text.size() < MemoWidget::kLongestWord) {
        return false;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        if (next - last >= MemoWidget::kLongestWord) {
            return true;
        }
        last = next;
    }
    return false;
}

} // namespace

void MemoWidget::TextChanging(int position, int added) {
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

void MemoWidget::TextChanged(int removed) {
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

// Qt 6.4's own paste reads the clipboard's data even when there is none
// (nothing owns the clipboard or the X selection) and crashes: the memo
// pastes by itself on every way there is, keys, context menu and middle
// button, and nothing to paste inserts nothing.
void MemoWidget::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty()) {
        insertPlainText(text);
        ensureCursorVisible();
    }
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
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

void MemoWidget::contextMenuEvent(QContextMenuEvent* event) {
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
void MemoWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void MemoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void MemoWidget::mouseReleaseEvent(QMouseEvent* event) {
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

} // namespace native

using native::FromQString;
using native::ToQColor;
using native::ToQString;
using native::WidgetOf;

Memo::Memo(Control& parent)
    : Control(static_cast<QWidget*>(new native::MemoWidget(WidgetOf(parent)))) {}

void Memo::SetColor(Color color) {
    auto* memo = WidgetOf<QPlainTextEdit>(*this);
    QPalette own = memo->palette();
    own.setColor(QPalette::Base, ToQColor(color));
    own.setColor(QPalette::Text, Qt::black);
    memo->setPalette(own);
}

void Memo::Clear() {
    WidgetOf<QPlainTextEdit>(*this)->clear();
}

void Memo::Append(const Text& line) {
    WidgetOf<QPlainTextEdit>(*this)->appendPlainText(ToQString(line));
}

std::vector<Text> Memo::Lines() const {
    const QTextDocument* document = WidgetOf<QPlainTextEdit>(*this)->document();
    std::vector<Text> lines;
    if (document->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines.push_back(FromQString(block.text()));
    }
    return lines;
}

} // namespace platform
