// The log's wrapping: at word boundaries, and anywhere inside a word too
// long for a line; a pasted word of any length keeps every character. Its
// pastes, which it makes itself on every way.

#include "platform/qt/memo.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Memo = platform::native::MemoWidget;

// The lengths of the lines that a paragraph of the log is wrapped into.
std::vector<int> WrappedLines(Memo& memo, int paragraph) {
    memo.document()->documentLayout()->blockBoundingRect(
        memo.document()->findBlockByNumber(paragraph)); // lays it out
    const QTextLayout* layout = memo.document()->findBlockByNumber(paragraph).layout();
    std::vector<int> lengths;
    for (int i = 0; i < layout->lineCount(); ++i) {
        lengths.push_back(layout->lineAt(i).textLength());
    }
    return lengths;
}

TEST(MemoWrap, wrapsAtWordsAndKeepsALongPasteWhole) {
    QWidget window;
    Memo memo(&window);
    memo.setGeometry(0, 0, 136, 640); // as the window has it
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString line = QStringLiteral("Nummer 41 ist der Gewinner");
    memo.appendPlainText(line);
    const auto atWords = WrappedLines(memo, 0);
    ASSERT_GT(atWords.size(), 1u) << "the line fits the memo; the test needs one that wraps";
    EXPECT_EQ(line.at(atWords[0] - 1), u' '); // broken after a blank

    const QString word(200000, u'8');
    memo.appendPlainText(word);
    EXPECT_EQ(memo.toPlainText(), line + u'\n' + word);
    const auto pieces = WrappedLines(memo, 1);
    EXPECT_GT(pieces.size(), 1000u);

    // Without the long word the log wraps at words again.
    memo.clear();
    memo.appendPlainText(line);
    EXPECT_EQ(WrappedLines(memo, 0), atWords);
    // A word just short of the limit leaves the wrapping at words.
    memo.appendPlainText(QString(Memo::kLongestWord - 1, u'8'));
    EXPECT_EQ(WrappedLines(memo, 0), atWords);
}

// Each way pastes the clipboard once, at the caret, over a selection; with
// nothing on the clipboard, and into a read-only log, it pastes nothing.
TEST(MemoPaste, everyWayPastesTheClipboardOnce) {
    QWidget window;
    Memo memo(&window);
    memo.setGeometry(0, 0, 136, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    memo.setFocus();

    // The context menu's paste entry, chosen from inside the menu's own loop.
    const auto byMenu = [&] {
        QTimer::singleShot(0, [] {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "no context menu";
            for (QAction* action : popup->actions()) {
                if (action->objectName() == QLatin1String("edit-paste")) {
                    action->trigger();
                }
            }
            popup->close();
        });
        const QPoint at = memo.viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo.viewport()->mapToGlobal(at));
        QApplication::sendEvent(memo.viewport(), &event);
    };
    const struct {
        const char* name;
        std::function<void()> paste;
    } ways[] = {
        {"Ctrl+V", [&] { QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&] { QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu", byMenu},
    };
    QClipboard* clipboard = QApplication::clipboard();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        clipboard->setText(QStringLiteral("abc"));
        memo.setReadOnly(false);
        memo.setPlainText(QStringLiteral("12345"));
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor); // "23"
        memo.setTextCursor(cursor);
        way.paste();
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("1abc45"));
        EXPECT_EQ(memo.textCursor().position(), 4);

        clipboard->clear();
        way.paste();
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("1abc45"));

        clipboard->setText(QStringLiteral("xyz"));
        memo.setReadOnly(true);
        way.paste();
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("1abc45"));
    }
}

} // namespace
