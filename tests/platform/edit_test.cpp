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

using platform::native::Edit;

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

} // namespace
