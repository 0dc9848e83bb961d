// The application object's error box on Qt: plain text, Ctrl+C, a long
// message on the screen, and the look of a plain QMessageBox. What every
// backend promises alike is in the contract (tests/platform/contract/).

#include "gui_support.h"
#include "platform/application.h"
#include "platform/error_box_text.h"
#include "platform/qt/error_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

platform::Application& App() {
    return *platform::Application::Instance();
}

// Every case starts and ends with a running application: a close request
// left over would end a box's loop before it began.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { App().ResetTerminated(); }
    void TearDown() override { App().ResetTerminated(); }
};

using DefaultErrorDisplay = ApplicationTest;

std::string Shown(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4")
        .arg(r.width())
        .arg(r.height())
        .arg(r.left())
        .arg(r.top())
        .toStdString();
}

// What Ctrl+C copies from an error box with this text.
QString Copied(const QString& text) {
    const QString dashes = QStringLiteral("---------------------------\n");
    return dashes + "Rundreim-Problem\n" + dashes + text + "\n" + dashes + "OK   \n" + dashes;
}

// The box shows the message as plain text, never as markup; Ctrl+C copies
// the whole message, NUL characters and all, even where the box shows only
// its start and its end.
TEST_F(DefaultErrorDisplay, showsPlainTextAndCtrlCCopiesTheWholeMessage) {
    const platform::Text withNul(u"a\0b", 3);
    const struct {
        platform::Text message;
        QString whole;
    } cases[] = {
        {u"<b>7</b>", QStringLiteral("<b>7</b>.")},
        {withNul, QString::fromUtf16(u"a\0b.", 4)},
        {platform::Text(100001, u'7'), QString(100001, u'7') + u'.'},
    };
    for (const auto& c : cases) {
        BoxWatcher boxes(BoxWatcher::Copy::withCtrlC);
        QTimer::singleShot(0, [&] { App().ShowException(c.message); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const SeenBox& box = boxes.Seen().front();
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.copied, Copied(c.whole));
    }
}

// However long the message, the box lies within the screen's work area with
// its button in view, shows its start and its closing words in lines that
// fit, and comes up about as soon as a short one.
TEST_F(DefaultErrorDisplay, aLongMessageFitsTheScreenAndComesUpAtOnce) {
    const auto shownAfter = [](const platform::Text& message, SeenBox& seen) {
        BoxWatcher boxes(BoxWatcher::Copy::withCtrlC);
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, [&] { App().ShowException(message); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }, 120000));
        const qint64 elapsed = clock.elapsed();
        if (!boxes.Seen().empty()) {
            seen = boxes.Seen().front();
        }
        return elapsed;
    };
    SeenBox shortBox;
    const qint64 baseline = shownAfter(u"'abc' ist kein gültiger Integerwert", shortBox);
    const auto repeated = [](const platform::Text& piece, std::size_t times) {
        platform::Text text;
        for (std::size_t i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    const struct {
        const char* what;
        platform::Text field;
    } cases[] = {
        {"30000 digits", platform::Text(30000, u'7')},
        {"a million digits", platform::Text(1000000, u'7')},
        {"a million characters in words", repeated(u"77 ", 333333)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Text message = u"'" + c.field + u"' ist kein gültiger Integerwert";
        SeenBox box;
        const qint64 elapsed = shownAfter(message, box);
        EXPECT_TRUE(box.workArea.contains(box.frame))
            << Shown(box.frame) << " in " << Shown(box.workArea);
        EXPECT_TRUE(box.frame.contains(box.button))
            << Shown(box.button) << " in " << Shown(box.frame);
        // No line cut off at the right or the bottom.
        EXPECT_LE(box.textNeeds.width(), box.textSize.width());
        EXPECT_LE(box.textNeeds.height(), box.textSize.height());
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("'77")));
        EXPECT_TRUE(box.text.endsWith(QStringLiteral(" gültiger Integerwert.")));
        EXPECT_EQ(box.copied, Copied(QString::fromStdU16String(message) + u'.'));
        // A wide margin for a busy machine; laying out the whole text took
        // seconds.
        EXPECT_LT(elapsed, 20 * std::max<qint64>(baseline, 100))
            << "short message: " << baseline << " ms";
        std::cout << c.what << ": box after " << elapsed << " ms (short message: " << baseline
                  << " ms), " << box.frame.width() << "x" << box.frame.height() << "\n";
    }
}

// A message that fits looks exactly as a plain QMessageBox shows it.
TEST_F(DefaultErrorDisplay, aShortMessageLooksAsAPlainMessageBoxShowsIt) {
    const QString messages[] = {
        QStringLiteral("'abc' ist kein gültiger Integerwert."),
        QStringLiteral("Interner Fehler."),
        QString(60, u'7') + QStringLiteral("' ist kein gültiger Integerwert."),
        QStringLiteral("Viele Wörter ").repeated(30),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        QMessageBox plain(QMessageBox::Critical, QStringLiteral("Rundreim-Problem"), QString(),
                          QMessageBox::Ok);
        plain.setTextFormat(Qt::PlainText);
        plain.setText(message);
        plain.setWindowModality(Qt::ApplicationModal);
        platform::native::ErrorBox box(QStringLiteral("Rundreim-Problem"), message);
        EXPECT_EQ(box.text(), message);
        plain.show();
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.size(), plain.size());
        EXPECT_EQ(box.grab().toImage(), plain.grab().toImage());
    }
}

} // namespace
