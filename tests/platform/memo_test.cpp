// The log's wrapping: at word boundaries, and anywhere inside a word too
// long for a line; a pasted word of any length keeps every character.

#include "platform/qt/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using platform::native::Memo;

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
    EXPECT_EQ(memo.Lines(), (QStringList{line, word}));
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

} // namespace
