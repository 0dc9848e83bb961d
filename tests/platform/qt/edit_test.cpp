// The edit field with text of any length: every character stays, a paint
// draws only what the field shows (Qt's line edit draws, and shapes, its
// whole text on every paint, the caret's blink included), and the mouse
// lands on the character under it.

#include "platform/qt/edit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Edit = platform::native::EditWidget;

// Digits in a row, so that any part of the text shows.
QString Digits(qsizetype length) {
    QString text(length, u'0');
    for (qsizetype i = 0; i < length; ++i) {
        text[i] = QChar(char16_t(u'0' + i % 10));
    }
    return text;
}

class EditField : public testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 60);
        edit = new Edit(QStringLiteral("100"), &window);
        edit->setGeometry(10, 10, 60, 22); // as the window has it
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    QWidget window;
    Edit* edit = nullptr;
};

const qsizetype kLengths[] = {0, 1, 100, Edit::kLongText, Edit::kLongText + 1, 200000, 1000000};

TEST_F(EditField, keepsEveryCharacterOfAnyLength) {
    for (const qsizetype length : kLengths) {
        SCOPED_TRACE(length);
        const QString text = Digits(length);
        edit->setText(text);
        EXPECT_EQ(edit->text().size(), length);
        EXPECT_TRUE(edit->text() == text);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_TRUE(edit->text() == (text + QStringLiteral("ab")).mid(1))
            << edit->text().right(20).toStdString();
    }
}

// What one paint draws, recorded: the text items it draws are in the
// picture, so its size grows with the characters drawn.
qsizetype PaintedBytes(Edit& edit) {
    QPicture picture;
    edit.render(&picture);
    return picture.size();
}

// Up to kLongText characters the field paints as Qt's does; beyond, a paint
// draws no more than it does then, whatever the length.
TEST_F(EditField, paintsOnlyWhatItShows) {
    const auto mostPainted = [&](qsizetype length) {
        edit->setText(Digits(length));
        qsizetype most = 0;
        for (const int cursor : {0, int(length / 2), int(length)}) {
            edit->setCursorPosition(cursor);
            most = std::max(most, PaintedBytes(*edit));
        }
        edit->selectAll();
        most = std::max(most, PaintedBytes(*edit));
        edit->deselect();
        return most;
    };
    const qsizetype bound = mostPainted(Edit::kLongText);
    for (const qsizetype length : {Edit::kLongText + 1, 200000, 1000000}) {
        EXPECT_LE(mostPainted(length), bound) << length << " characters";
    }
}

// The pixels of the field's contents that are not its background.
int InkedPixels(Edit& edit) {
    const QImage image = edit.grab().toImage();
    const QColor base = edit.palette().color(QPalette::Base);
    int inked = 0;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            inked += image.pixelColor(x, y) != base;
        }
    }
    return inked;
}

TEST_F(EditField, showsTheTextAroundTheCaret) {
    for (const qsizetype length :
         {qsizetype{20}, qsizetype{Edit::kLongText + 1}, qsizetype{1000000}}) {
        SCOPED_TRACE(length);
        edit->setText(Digits(length));
        for (const int cursor : {0, int(length / 2), int(length)}) {
            SCOPED_TRACE(cursor);
            edit->setCursorPosition(cursor);
            EXPECT_GT(InkedPixels(*edit), 50);
        }
    }
    edit->setText(QString());
    EXPECT_LT(InkedPixels(*edit), 50); // the caret alone
}

TEST_F(EditField, theMouseLandsOnTheCharacterUnderIt) {
    for (const qsizetype length :
         {qsizetype{20}, qsizetype{Edit::kLongText + 1}, qsizetype{1000000}}) {
        SCOPED_TRACE(length);
        edit->setText(Digits(length));
        edit->end(false);
        edit->repaint(); // Qt's field scrolls to the caret when it paints
        // The right end of the field shows the text's end: a click there
        // puts the caret at one of its last characters.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, 11));
        EXPECT_GE(edit->cursorPosition(), length - 2);
        EXPECT_LE(edit->cursorPosition(), length);
        // A click at the left end lands a field's width before it.
        edit->repaint();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(6, 11));
        const int left = edit->cursorPosition();
        EXPECT_GE(left, length - 12);
        EXPECT_LE(left, length - 4);
        // A drag from there to the right end selects what lies between.
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(6, 11));
        QTest::mouseMove(edit, QPoint(edit->width() - 6, 11));
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, 11));
        EXPECT_EQ(edit->selectionStart(), left);
        EXPECT_GE(edit->selectionEnd(), length - 2);
    }
}

// Texts as a user pastes them: left-to-right, right-to-left (Hebrew,
// Arabic) and both mixed in one line.
struct Script {
    const char* name;
    QString phrase; // repeated to any length
    bool rightToLeft;
};

const Script kScripts[] = {
    {"latin", QStringLiteral("abcd efgh "), false},
    {"hebrew", QString::fromUtf8("שלום עולם "), true},
    {"arabic", QString::fromUtf8("مرحبا بالعالم "), true},
    {"mixed", QString::fromUtf8("abc שלום "), false},
};

// The phrase repeated to a length, either from its start or so that it ends
// where the phrase ends: two lengths then share their start or their end.
QString Repeated(const QString& phrase, qsizetype length, bool alignEnd) {
    QString text;
    text.reserve(length + phrase.size());
    const qsizetype skip = alignEnd ? (phrase.size() - length % phrase.size()) % phrase.size() : 0;
    while (text.size() < length + skip) {
        text += phrase;
    }
    return text.mid(skip, length);
}

// Up to Edit::kLongText characters the field is Qt's own; beyond it paints
// and maps the mouse itself, from a part of kShownCharacters around the caret.
const qsizetype kEveryThreshold[] = {10,
                                     Edit::kShownCharacters,
                                     Edit::kShownCharacters + 1,
                                     Edit::kLongText,
                                     Edit::kLongText + 1,
                                     100000,
                                     1000000};

// The field with a steady caret, so that a picture shows it every time.
class EditAtEveryLength : public EditField {
protected:
    void SetUp() override {
        flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        EditField::SetUp();
        ASSERT_TRUE(edit->hasFocus());
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime); }

    void Press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(edit, key);
            if (i % 10 == 9 || i + 1 == times) {
                edit->repaint(); // as often as a person sees the field while a key repeats
            }
        }
    }
    QImage Shot() const { return edit->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The columns where the caret stands: what changes when the field stops
    // drawing it, over most of the line's height.
    std::vector<int> CaretColumns() {
        const QImage with = Shot();
        edit->setReadOnly(true);
        const QImage without = Shot();
        edit->setReadOnly(false);
        std::vector<int> columns;
        for (int x = 0; x < with.width(); ++x) {
            int changed = 0;
            for (int y = 0; y < with.height(); ++y) {
                changed += with.pixel(x, y) != without.pixel(x, y);
            }
            if (changed >= edit->fontMetrics().height() / 2) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    int flashTime = 0;
};

// What a person sees after each move, at every length: some text, and the
// caret, at the edge the move went to.
TEST_F(EditAtEveryLength, theTextAndTheCaretShowAfterEveryMove) {
    const struct Move {
        const char* name;
        Qt::Key from; // Home or End first
        Qt::Key key;
        int times;
    } moves[] = {
        {"End", Qt::Key_End, Qt::Key_End, 0},
        {"Home", Qt::Key_Home, Qt::Key_Home, 0},
        {"End, 5 Left", Qt::Key_End, Qt::Key_Left, 5},
        {"End, 5 Right", Qt::Key_End, Qt::Key_Right, 5},
        {"Home, 5 Left", Qt::Key_Home, Qt::Key_Left, 5},
        {"Home, 5 Right", Qt::Key_Home, Qt::Key_Right, 5},
        {"End, 150 Left", Qt::Key_End, Qt::Key_Left, 150},
        {"Home, 150 Left", Qt::Key_Home, Qt::Key_Left, 150},
        {"Home, 150 Right", Qt::Key_Home, Qt::Key_Right, 150},
    };
    for (const Script& script : kScripts) {
        for (const qsizetype length : kEveryThreshold) {
            edit->setText(Repeated(script.phrase, length, false));
            edit->repaint();
            for (const Move& move : moves) {
                if (move.times > 5 && length > 100000) {
                    // Qt's field finds its caret in the whole line at every
                    // key; 100000 characters pass the same thresholds.
                    continue;
                }
                SCOPED_TRACE(testing::Message()
                             << script.name << ", " << length << " characters, " << move.name);
                Press(move.from);
                Press(move.key, move.times);
                EXPECT_GT(InkedPixels(*edit), 50);
                const std::vector<int> caret = CaretColumns();
                ASSERT_FALSE(caret.empty());
                if (length < 100 || std::string_view(script.name) == "mixed") {
                    continue; // the text may fit; in mixed text the keys move within runs
                }
                // A long move ends with the caret at the edge it went to.
                const bool towardsLeft = move.key == Qt::Key_Left ? true
                                         : move.key == Qt::Key_Right
                                             ? false
                                             : (move.key == Qt::Key_End) == script.rightToLeft;
                if (move.times == 0 || move.times == 150) {
                    EXPECT_EQ(caret.front() < edit->width() / 2, towardsLeft)
                        << "caret at " << caret.front();
                }
            }
        }
    }
}

// The columns of a picture of the field's contents that hold dark ink.
std::vector<bool> InkColumns(const QImage& shot) {
    std::vector<bool> inked(std::size_t(shot.width()), false);
    for (int x = 3; x < shot.width() - 3; ++x) {
        for (int y = 3; y < shot.height() - 3; ++y) {
            inked[std::size_t(x)] = inked[std::size_t(x)] || qGray(shot.pixel(x, y)) < 128;
        }
    }
    return inked;
}

// Columns where one picture has ink and the other none within a pixel to
// either side: the glyphs of two pictures placed a fraction of a pixel apart
// are the same glyphs; missing text, or text shifted by a character, is not.
int ColumnsUnlike(const QImage& a, const QImage& b) {
    const std::vector<bool> inA = InkColumns(a);
    const std::vector<bool> inB = InkColumns(b);
    const auto nearby = [](const std::vector<bool>& ink, std::size_t x) {
        return ink[x] || (x > 0 && ink[x - 1]) || (x + 1 < ink.size() && ink[x + 1]);
    };
    int unlike = 0;
    for (std::size_t x = 0; x < inA.size() && x < inB.size(); ++x) {
        unlike += (inA[x] && !nearby(inB, x)) || (inB[x] && !nearby(inA, x));
    }
    return unlike;
}

// Past kLongText characters the field shows what Qt's own field shows at
// kLongText characters, where both texts are alike around the caret: at
// their end, at their start, or in their middle.
TEST_F(EditAtEveryLength, showsWhatQtsOwnFieldShows) {
    enum class From { start, middle, end };
    const struct Walk {
        const char* name;
        From from;
        std::vector<std::pair<Qt::Key, int>> keys;
    } walks[] = {
        {"at the end", From::end, {}},
        {"5 Left from the end", From::end, {{Qt::Key_Left, 5}}},
        {"40 Left from the end", From::end, {{Qt::Key_Left, 40}}},
        {"40 Left and 3 Right from the end", From::end, {{Qt::Key_Left, 40}, {Qt::Key_Right, 3}}},
        {"at the start", From::start, {}},
        {"5 Right from the start", From::start, {{Qt::Key_Right, 5}}},
        {"40 Right from the start", From::start, {{Qt::Key_Right, 40}}},
        {"40 Left from the start", From::start, {{Qt::Key_Left, 40}}},
        {"in the middle", From::middle, {}},
        {"40 Left from the middle", From::middle, {{Qt::Key_Left, 40}}},
        {"40 Right from the middle", From::middle, {{Qt::Key_Right, 40}}},
        // Past a quarter of kShownCharacters the field lays out afresh
        // around the caret.
        {"150 Left from the middle", From::middle, {{Qt::Key_Left, 150}}},
        {"150 Right from the middle", From::middle, {{Qt::Key_Right, 150}}},
        {"150 Left and 150 Right from the middle",
         From::middle,
         {{Qt::Key_Left, 150}, {Qt::Key_Right, 150}}},
    };
    for (const Script& script : kScripts) {
        for (const Walk& walk : walks) {
            const auto afterWalk = [&](qsizetype length) {
                // The first character stays the phrase's, which sets the
                // direction of the whole line.
                edit->setText(walk.from == From::end ? script.phrase.left(1) +
                                                           Repeated(script.phrase, length - 1, true)
                                                     : Repeated(script.phrase, length, false));
                edit->repaint();
                const qsizetype phrases = length / 2 / script.phrase.size();
                switch (walk.from) {
                case From::start:
                    Press(Qt::Key_Home);
                    break;
                case From::middle:
                    edit->setCursorPosition(int(phrases * script.phrase.size()));
                    edit->repaint();
                    break;
                case From::end:
                    Press(Qt::Key_End);
                    break;
                }
                for (const auto& [key, times] : walk.keys) {
                    Press(key, times);
                }
                const std::vector<int> caret = CaretColumns();
                return std::pair(Shot(), caret.empty() ? -1 : caret.front());
            };
            const auto [qts, qtsCaret] = afterWalk(Edit::kLongText);
            ASSERT_GE(qtsCaret, 0);
            for (const qsizetype length : {qsizetype{Edit::kLongText + 1}, qsizetype{100000}}) {
                SCOPED_TRACE(testing::Message() << script.name << ", " << walk.name << ", "
                                                << length << " characters");
                const auto [mine, caret] = afterWalk(length);
                // The field's edge may cut a glyph a pixel apart.
                EXPECT_LE(ColumnsUnlike(mine, qts), 1);
                EXPECT_NEAR(caret, qtsCaret, 1);
            }
        }
    }
}

// The caret blinks at the desktop's pace, at every length.
TEST_F(EditAtEveryLength, theCaretBlinks) {
    QApplication::setCursorFlashTime(200);
    for (const Script& script : kScripts) {
        for (const qsizetype length : {qsizetype{10}, qsizetype{Edit::kLongText},
                                       qsizetype{Edit::kLongText + 1}, qsizetype{1000000}}) {
            SCOPED_TRACE(testing::Message() << script.name << ", " << length << " characters");
            edit->setText(Repeated(script.phrase, length, false));
            QTest::keyClick(edit, Qt::Key_Home);
            const QImage first = Shot();
            QImage second;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                second = Shot();
                return second != first;
            }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return Shot() != second; }));
            // Without the focus, no caret and no blink.
            edit->clearFocus();
            const QImage unfocused = Shot();
            EXPECT_FALSE(QTest::qWaitFor([&] { return Shot() != unfocused; }, 300));
            edit->setFocus();
        }
    }
}

// A triple-click selects the whole text, which a typed key then replaces.
TEST_F(EditAtEveryLength, aTripleClickSelectsEverything) {
    for (const Script& script : kScripts) {
        for (const qsizetype length : kEveryThreshold) {
            SCOPED_TRACE(testing::Message() << script.name << ", " << length << " characters");
            edit->setText(Repeated(script.phrase, length, false));
            QTest::keyClick(edit, Qt::Key_Home);
            edit->repaint();
            const QPoint middle(edit->width() / 2, edit->height() / 2);
            QTest::mouseClick(edit, Qt::LeftButton, {}, middle);
            QTest::mouseDClick(edit, Qt::LeftButton, {}, middle);
            QTest::mouseClick(edit, Qt::LeftButton, {}, middle);
            EXPECT_EQ(edit->selectionStart(), 0);
            EXPECT_EQ(edit->selectionLength(), length);
            // And shows it selected.
            const QImage shot = Shot();
            const QRgb highlight = edit->palette().color(QPalette::Highlight).rgb();
            int highlighted = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    highlighted += shot.pixel(x, y) == highlight;
                }
            }
            EXPECT_GT(highlighted, 100);
            QTest::keyClick(edit, Qt::Key_Z);
            EXPECT_EQ(edit->text(), QStringLiteral("z"));
        }
    }
}

// A double-click selects the word under the pointer, without the blank after it.
TEST_F(EditAtEveryLength, aDoubleClickSelectsTheWordWithoutTheBlankAfterIt) {
    for (const Script& script : kScripts) {
        for (const qsizetype length : kEveryThreshold) {
            const QString text = Repeated(script.phrase, length, false);
            edit->setText(text);
            for (const Qt::Key from : {Qt::Key_Home, Qt::Key_End}) {
                QTest::keyClick(edit, from);
                edit->repaint();
                // Clicks farther apart than a triple-click may be.
                const int step = QApplication::startDragDistance() + 1;
                for (int x = 4; x < edit->width() - 4; x += step) {
                    SCOPED_TRACE(testing::Message()
                                 << script.name << ", " << length << " characters, from "
                                 << (from == Qt::Key_Home ? "Home" : "End") << ", x " << x);
                    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, 11));
                    const int clicked = edit->cursorPosition();
                    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(x, 11));
                    const int start = edit->selectionStart();
                    const int end = edit->selectionEnd();
                    if (text.isEmpty()) {
                        continue;
                    }
                    // The word that holds the clicked character or comes
                    // before it, with the blanks after it up to the click only.
                    ASSERT_LT(start, end) << "nothing selected at " << clicked;
                    EXPECT_LE(start, clicked);
                    EXPECT_TRUE(start == 0 || text[start - 1].isSpace()) << start;
                    EXPECT_FALSE(text[start].isSpace());
                    qsizetype wordEnd = text.indexOf(u' ', start);
                    wordEnd = wordEnd < 0 ? length : wordEnd;
                    EXPECT_EQ(end, std::max<qsizetype>(wordEnd, clicked))
                        << text.mid(start, end - start).toStdString();
                }
            }
        }
    }
}

// Where the mouse clicks, the caret is drawn: the field maps the pointer to
// the text it paints, whichever way the text runs.
TEST_F(EditAtEveryLength, theCaretStandsWhereTheMouseClicked) {
    for (const Script& script : kScripts) {
        for (const qsizetype length : kEveryThreshold) {
            if (length < 100) {
                continue; // the text may not reach every point
            }
            edit->setText(Repeated(script.phrase, length, false));
            for (const Qt::Key from : {Qt::Key_Home, Qt::Key_End}) {
                Press(from);
                for (int x = 6; x < edit->width() - 6; x += 9) {
                    SCOPED_TRACE(testing::Message()
                                 << script.name << ", " << length << " characters, x " << x);
                    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, 11));
                    edit->repaint();
                    const std::vector<int> caret = CaretColumns();
                    ASSERT_FALSE(caret.empty());
                    // An input method's window goes by the caret.
                    const QRect told = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                    EXPECT_GE(caret.front(), told.left());
                    EXPECT_LE(caret.front(), told.right());
                    // Within a character's width of the click (in mixed
                    // text a click at a run's edge may belong to the run's
                    // other end).
                    if (std::string_view(script.name) == "mixed") {
                        continue;
                    }
                    EXPECT_LE(std::abs(caret.front() - x), edit->fontMetrics().maxWidth());
                }
            }
        }
    }
}

} // namespace
