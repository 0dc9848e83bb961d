/*
 * Drives the calculation pane through clicks and typed text and checks the list, the progress
 * label, the button caption and the error boxes. A click on Button1 runs the whole calculation
 * before it returns, handling pending events in pauses on the way. The zero timer in Pauses fires
 * in those pauses, so a callback can look at the half-filled list or click again, while checks
 * after Calculate() see the finished state. The flag Idle decides whether a click starts a
 * calculation or stops the running one, and ExpectAtRest() checks that it is set again.
 */
#include "gui_support.h"
#include "platform/application.h"
#include "platform/qt/application.h"
#include "reference/literal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using urundreim::Idle;

// Runs a callback in every pause of a calculation (a zero timer fires each
// time pending events are handled) and records what the progress label shows.
class Pauses {
public:
    // Has to be created before the click that starts the calculation, since that click returns
    // when all pauses are over. The timer's slot holds this, so the object must stay where it is;
    // destroying it destroys the timer and with it the connection.
    explicit Pauses(TFrundreim& window, std::function<void(int pause)> inPause = {})
        : m_window(window), m_inPause(std::move(inPause)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The timer also fires when events are handled outside a calculation. The caption
            // tells the two apart, so such calls are neither counted nor recorded.
            if (!Widget(m_window.Button1)->text().startsWith(QStringLiteral("Stopp"))) {
                return; // not inside a calculation
            }
            const QString label = Widget(m_window.Label1)->text();
            // Drops a label only if it equals the one before it. A second run from 0 % after 100 %
            // is therefore recorded again, which the test with 20000 persons relies on.
            if (m_labels.isEmpty() || m_labels.back() != label) {
                m_labels.append(label);
            }
            // The label is recorded before the callback can change it, and the count rises
            // afterwards, so the first pause has number 0.
            if (m_inPause) {
                m_inPause(m_count);
            }
            ++m_count;
        });
        m_timer.start(0);
    }
    const QStringList& Labels() const { return m_labels; }

private:
    TFrundreim& m_window;
    std::function<void(int)> m_inPause;
    QTimer m_timer;
    QStringList m_labels;
    int m_count = 0;
};

class CalculationPane : public testing::Test {
protected:
    void SetUp() override {
        window = ShowMainWindow();
        // Idle is not part of the window, so a fresh window does not reset it. If it were still
        // false here, the first click would count as a stop.
        ASSERT_TRUE(Idle);
    }
    // Returns when the calculation has ended, been stopped or reported an error, because all of
    // that happens inside the click.
    void Calculate(const QString& persons, const QString& step) {
        Widget(window->Edit1)->setText(persons);
        Widget(window->Edit2)->setText(step);
        QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
    }
    // Tabs come out as "(tab)" here, whereas Line() gives the raw text; expected strings have to
    // match the one that is used.
    QStringList Lines() const { return Shown(LinesOf(*window->Liste)); }
    void ExpectAtRest() {
        EXPECT_TRUE(Idle);
        EXPECT_EQ(Widget(window->Label1)->text(), "");
        EXPECT_EQ(Widget(window->Button1)->text(), "Berechnung");
    }

    std::unique_ptr<TFrundreim> window;
};

TEST_F(CalculationPane, startingValuesListEveryRoundAndTheOptimalStep) {
    Pauses pauses(*window);
    // Clicks directly instead of using Calculate(), so that the fields keep their starting values
    // of 100 persons and step 3.
    QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 103);
    // Line numbers count from 1, and round m is on line m + 3. Rounds 1 to 33 take out 3, 6 and so
    // on up to 99; counting on over 100, 1, 2 takes out 2 in round 34, and then 4, 5, 7 takes out
    // 7.
    const std::pair<int, const char*> expected[] = {
        {1, "Optimale Weite -"},
        {2, " "},
        {3, "Reihenfolge des Ausscheidens für Weite 3"},
        {4, "1.Aus(tab)Nummer 3"},
        {5, "2.Aus(tab)Nummer 6"},
        {36, "33.Aus(tab)Nummer 99"},
        {37, "34.Aus(tab)Nummer 2"},
        {38, "35.Aus(tab)Nummer 7"},
        {103, "100.Aus(tab)Nummer 91"},
    };
    for (const auto& [line, text] : expected) {
        EXPECT_EQ(lines[line - 1], QString::fromUtf8(text)) << "line " << line;
    }
    // 100 % in the pause of round 100 and again at the search's only pause.
    EXPECT_EQ(pauses.Labels(), QStringList({"100 %"}));
    ExpectAtRest();
}

TEST_F(CalculationPane, inputsAreCorrectedAndWrittenBack) {
    const struct {
        const char* persons;
        const char* step;
        const char* personsAfter;
        const char* stepAfter;
    } cases[] = {
        {"1", "3", "2", "3"},    {"0", "3", "2", "3"},         {"-7", "3", "2", "3"},
        {" 42", "3", "42", "3"}, {"$64", "3", "100", "3"},     {"5", "0", "5", "1"},
        {"5", "-3", "5", "1"},   {"25000", "3", "20000", "3"},
    };
    // Persons end up between 2 and 20000 and the step at 1 or more: "-7" becomes 2, "25000"
    // becomes 20000. "$64" is hexadecimal for 100, and the leading blank of " 42" is accepted and
    // gone afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persons);
        Calculate(QString::fromUtf8(c.persons), QString::fromUtf8(c.step));
        EXPECT_EQ(Widget(window->Edit1)->text(), c.personsAfter);
        EXPECT_EQ(Widget(window->Edit2)->text(), c.stepAfter);
        const int n = QString::fromUtf8(c.personsAfter).toInt();
        // One line for each round plus three on top: the optimal step, a blank line and the
        // heading. The count follows the corrected number, so "25000" gives 20003 lines.
        EXPECT_EQ(Widget(window->Liste)->count(), n + 3);
        EXPECT_EQ(Widget(window->Liste)->Line(2),
                  QStringLiteral("Reihenfolge des Ausscheidens für Weite ") + c.stepAfter);
        ExpectAtRest();
    }
}

TEST_F(CalculationPane, smallCountsAndStepOne) {
    // With two persons the third count comes back to person 1, so 1 leaves first although the step
    // is larger than the circle.
    Calculate(QStringLiteral("2"), QStringLiteral("3"));
    EXPECT_EQ(Lines(),
              QStringList({"Optimale Weite 2", " ", "Reihenfolge des Ausscheidens für Weite 3",
                           "1.Aus(tab)Nummer 1", "2.Aus(tab)Nummer 2"}));
    Calculate(QStringLiteral("3"), QStringLiteral("2"));
    EXPECT_EQ(Lines().front(), "Optimale Weite -");
    Calculate(QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(Lines(),
              QStringList({"Optimale Weite 4", " ", "Reihenfolge des Ausscheidens für Weite 1",
                           "1.Aus(tab)Nummer 1", "2.Aus(tab)Nummer 2", "3.Aus(tab)Nummer 3",
                           "4.Aus(tab)Nummer 4", "5.Aus(tab)Nummer 5"}));
    // For n < 100 the label keeps its earlier text until the end empties it.
    EXPECT_EQ(Widget(window->Label1)->text(), "");
}

TEST_F(CalculationPane, twentyThousandPersons) {
    Pauses pauses(*window);
    Calculate(QStringLiteral("20000"), QStringLiteral("3"));
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 20003);
    EXPECT_EQ(lines.front(), "Optimale Weite 11614");
    EXPECT_EQ(lines.back(), "20000.Aus(tab)Nummer 19037");
    // Listing: 0 % up to 100 %; search: 0 % up to 58 %.
    QStringList expected;
    // Both runs start at 0 %, and each percentage has to turn up in some pause, with none skipped.
    // The second ends at 58 %, which fits the result: 11614 of 20000 is 58.07 %.
    for (int p = 0; p <= 100; ++p) {
        expected.append(QStringLiteral("%1 %").arg(p));
    }
    for (int p = 0; p <= 58; ++p) {
        expected.append(QStringLiteral("%1 %").arg(p));
    }
    EXPECT_EQ(pauses.Labels(), expected);
    ExpectAtRest();
}

TEST_F(CalculationPane, largestStepIsListedExactly) {
    // 2147483647 is the largest 32-bit int, so adding a position to this step no longer fits into
    // one. The optimal step is the same as for step 3, since it does not depend on the step typed.
    Calculate(QStringLiteral("20000"), QStringLiteral("2147483647"));
    ASSERT_EQ(Widget(window->Liste)->count(), 20003);
    EXPECT_EQ(Widget(window->Liste)->Line(3), "1.Aus\tNummer 3647");
    // The 2147483647th count lands on person (2147483646 mod 20000) + 1 = 3647.
    EXPECT_EQ(Widget(window->Liste)->Line(0), "Optimale Weite 11614");
}

TEST_F(CalculationPane, textThatIsNoNumberIsReported) {
    const struct {
        const char* persons;
        const char* step;
        const char* message;
        const char* personsAfter;
    } cases[] = {
        {"42 ", "3", "'42 ' ist kein gültiger Integerwert.", "42 "},
        {"abc", "3", "'abc' ist kein gültiger Integerwert.", "abc"},
        {"", "3", "'' ist kein gültiger Integerwert.", ""},
        {"1", "4,5", "'4,5' ist kein gültiger Integerwert.", "2"},
    };
    // A trailing blank makes "42 " invalid, unlike a leading one. The last row shows the order:
    // persons are read, corrected from 1 to 2 and written back before the step "4,5" is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persons);
        // Gives the list something to lose: the count of 0 below then shows that it is emptied
        // even though the calculation fails.
        window->Liste->Add(u"old line");
        // Set up before the click, because the box opens inside Calculate().
        BoxWatcher boxes;
        Calculate(QString::fromUtf8(c.persons), QString::fromUtf8(c.step));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.Seen().front().title, QString::fromStdU16String(TFrundreim::Title()));
        EXPECT_EQ(Widget(window->Liste)->count(), 0);
        EXPECT_EQ(Widget(window->Edit1)->text(), QString::fromUtf8(c.personsAfter));
        ExpectAtRest();
    }
    Calculate(QStringLiteral("4"), QStringLiteral("3")); // the next click calculates
    EXPECT_EQ(Widget(window->Liste)->count(), 7);
}

// The box quotes what the user typed exactly as it is: never read as markup,
// never cut at a NUL character or at a length limit of the field.
TEST_F(CalculationPane, theErrorBoxQuotesTheWholeTextAsItIs) {
    const QString nul = QStringLiteral("4") + QChar(0) + QStringLiteral("2");
    // 100001 characters, more than the 32767 a QLineEdit takes by default; the x at the end makes
    // it no number.
    const QString pasted = QString(100000, QLatin1Char('7')) + QLatin1Char('x');
    const QString texts[] = {QStringLiteral("<b>7</b>"), QStringLiteral("a&lt;b"), nul, pasted};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        QGuiApplication::clipboard()->setText(text);
        Widget(window->Edit1)->setFocus();
        Widget(window->Edit1)->selectAll();
        // Pastes with the keyboard so that the text takes the same way as a user's; the selection
        // makes it replace the old content. The assertion that follows ensures that the field
        // itself has not shortened the text before the box is checked.
        QTest::keyClick(Widget(window->Edit1), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Widget(window->Edit1)->text(), text);
        BoxWatcher boxes(BoxWatcher::Copy::withCtrlC);
        QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const QString message =
            QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Integerwert.");
        // A text too long for the screen shows its start and its end; Ctrl+C
        // copies it whole either way.
        if (text.size() < 1000) {
            EXPECT_EQ(boxes.Seen().front().text, message);
        } else {
            // The first 10 characters are the opening quote and nine sevens; the last 30 are the
            // fixed words from "ist kein" to the full stop.
            EXPECT_TRUE(boxes.Seen().front().text.startsWith(message.left(10)));
            EXPECT_TRUE(boxes.Seen().front().text.endsWith(message.right(30)));
        }
        // The line breaks on both sides make sure that the message was copied whole, with nothing
        // cut off or added at its ends.
        EXPECT_TRUE(boxes.Seen().front().copied.contains(u'\n' + message + u'\n'));
        EXPECT_EQ(boxes.Seen().front().format, Qt::PlainText);
        ExpectAtRest();
    }
}

// Lines show while they are added: in every pause that comes a frame after
// the last paint, the list shows its first rows, scrolled to the top, and its
// scroll bar.
TEST_F(CalculationPane, theListShowsItsLinesInEveryPauseAFrameLater) {
    // In window coordinates, because the picture taken in each pause is of the whole window and is
    // cut down to this area.
    const QRect listArea(Widget(window->Liste)->mapTo(Widget(window.get()), QPoint(0, 0)),
                         Widget(window->Liste)->size());
    const int rowHeight = Widget(window->Liste)->ItemHeight();
    int checked = 0;
    Pauses pauses(*window, [&](int pause) {
        // Pauses 4, 24, 44 and so on wait 20 ms, and the pause after each of them is the one
        // checked. Without the wait the screen might not have been painted since the last lines
        // were added.
        if (pause % 20 == 4) {
            QThread::msleep(20); // a frame passes before the next pause
        }
        if (pause % 20 != 5) {
            return;
        }
        ++checked;
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(Widget(window.get())->winId())
                                 .toImage()
                                 .copy(listArea);
        int rowsWithText = 0;
        // Goes through the rows that fit completely. A row counts as having text once one of its
        // first 200 pixels across is darker than middle grey.
        for (int top = 0; top + rowHeight <= shown.height(); top += rowHeight) {
            bool dark = false;
            for (int y = top; y < top + rowHeight && !dark; ++y) {
                for (int x = 0; x < 200 && !dark; ++x) {
                    dark = qGray(shown.pixel(x, y)) < 128;
                }
            }
            rowsWithText += dark ? 1 : 0;
        }
        EXPECT_GE(rowsWithText, listArea.height() / rowHeight - 1) << "pause " << pause;
        EXPECT_EQ(Widget(window->Liste)->verticalScrollBar()->value(), 0);
        const QScrollBar* bar = Widget(window->Liste)->verticalScrollBar();
        // A failed ASSERT leaves just this callback; the calculation and the later pauses go on.
        ASSERT_TRUE(bar->isVisible()) << "pause " << pause;
        const QRect barArea(bar->mapTo(Widget(window->Liste), QPoint(0, 0)), bar->size());
        const QImage barShown = shown.copy(barArea);
        // The middle of the bar must not be white, which is what an unpainted bar over the list's
        // background would show.
        EXPECT_NE(barShown.pixel(barArea.width() / 2, barArea.height() / 2),
                  QColor(Qt::white).rgb())
            << "pause " << pause;
    });
    Calculate(QStringLiteral("20000"), QStringLiteral("3"));
    // Without this the test would pass even if no pause had been looked at.
    EXPECT_GE(checked, 5);
}

TEST_F(CalculationPane, stopDuringTheListing) {
    Pauses pauses(*window, [&](int) {
        // Idle has to be tested too: after the stop it is true again, and another click would
        // start a new calculation.
        if (Widget(window->Liste)->count() > 5000 && !Idle) {
            QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
        }
    });
    Calculate(QStringLiteral("20000"), QStringLiteral("3"));
    // A stopped listing has the heading as its only extra line. Pauses come every 100 rounds, so
    // the number of rounds listed is a multiple of 100.
    const int rounds = Widget(window->Liste)->count() - 1;
    EXPECT_GE(rounds, 5000);
    EXPECT_LT(rounds, 20000);
    EXPECT_EQ(rounds % 100, 0);
    EXPECT_FALSE(LinesOf(*window->Liste).join('|').contains(QStringLiteral("Optimale Weite")));
    // Every round listed as the literal formula loop has it, the first ones
    // as worked out by hand.
    EXPECT_EQ(Widget(window->Liste)->Line(1), "1.Aus\tNummer 3");
    EXPECT_EQ(Widget(window->Liste)->Line(2), "2.Aus\tNummer 6");
    for (int m = 1; m <= rounds; ++m) {
        ASSERT_EQ(
            Widget(window->Liste)->Line(m),
            QStringLiteral("%1.Aus\tNummer %2").arg(m).arg(reference::LeavingPerson(20000, 3, m)))
            << "round " << m;
    }
    ExpectAtRest();
}

TEST_F(CalculationPane, stopInTheLastPauseOfTheListingSkipsTheSearch) {
    Pauses pauses(*window, [&](int pause) {
        // With 100 persons pause 0 comes after round 100, when every round is already listed. The
        // stop therefore shows only in the two missing lines on top: 101 instead of 103.
        if (pause == 0) {
            QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
        }
    });
    Calculate(QStringLiteral("100"), QStringLiteral("3"));
    EXPECT_EQ(Widget(window->Liste)->count(), 101);
    EXPECT_EQ(Widget(window->Liste)->Line(0), "Reihenfolge des Ausscheidens für Weite 3");
    ExpectAtRest();
}

TEST_F(CalculationPane, aClickDuringTheSearchChangesNothingVisible) {
    int searchPauses = 0;
    QString captionAfterClick;
    Pauses pauses(*window, [&](int) {
        // 20001 lines are the heading and all 20000 rounds. The list stays at that size until the
        // search puts its result on top, which is how the callback recognises the search.
        if (Widget(window->Liste)->count() != 20001) {
            return;
        }
        ++searchPauses; // the first is the last pause of the listing
        // The third such pause lies inside the search. The click there must neither change the
        // caption nor cut the search short.
        if (searchPauses == 3) {
            QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
            captionAfterClick = Widget(window->Button1)->text();
        }
    });
    Calculate(QStringLiteral("20000"), QStringLiteral("3"));
    EXPECT_EQ(captionAfterClick, "Stopp");
    EXPECT_EQ(Widget(window->Liste)->Line(0), "Optimale Weite 11614");
    EXPECT_EQ(Widget(window->Liste)->count(), 20003);
    ExpectAtRest();
}

TEST_F(CalculationPane, aSecondClickAfterAStopStartsANewCalculationInThePause) {
    bool done = false;
    Pauses pauses(*window, [&](int) {
        if (!done && Widget(window->Liste)->count() > 1000) {
            // Set before the clicks, because the second one runs a whole calculation inside this
            // callback.
            done = true;
            Widget(window->Edit1)->setText(QStringLiteral("5"));
            QTest::mouseClick(Widget(window->Button1), Qt::LeftButton); // stop
            QTest::mouseClick(Widget(window->Button1), Qt::LeftButton); // a new calculation
        }
    });
    Calculate(QStringLiteral("20000"), QStringLiteral("3"));
    // The list holds the result for 5 persons alone: the stopped calculation adds nothing more
    // once it continues. By hand, step 3 takes out 3, 1, 5, 2 and leaves 4.
    EXPECT_EQ(Lines(),
              QStringList({"Optimale Weite 4", " ", "Reihenfolge des Ausscheidens für Weite 3",
                           "1.Aus(tab)Nummer 3", "2.Aus(tab)Nummer 1", "3.Aus(tab)Nummer 5",
                           "4.Aus(tab)Nummer 2", "5.Aus(tab)Nummer 4"}));
    ExpectAtRest();
}

TEST_F(CalculationPane, aNewCalculationDuringTheSearchGetsTheSearchResultOnTop) {
    int searchPauses = 0;
    Pauses pauses(*window, [&](int) {
        if (Widget(window->Liste)->count() != 20001 || searchPauses > 3) {
            return;
        }
        ++searchPauses;
        // The first click sets Idle although the search goes on, so the second one, a pause later,
        // starts a calculation inside the running search.
        if (searchPauses == 2) {
            QTest::mouseClick(Widget(window->Button1),
                              Qt::LeftButton); // asks to stop; the search goes on
        } else if (searchPauses == 3) {
            Widget(window->Edit1)->setText(QStringLiteral("5"));
            QTest::mouseClick(Widget(window->Button1),
                              Qt::LeftButton); // runs a whole calculation here
        }
    });
    Calculate(QStringLiteral("20000"), QStringLiteral("3"));
    const QStringList lines = Lines();
    // The inner calculation leaves 5 + 3 = 8 lines. The outer search then finishes and puts its
    // own two lines on top, which makes 10 and moves the inner result to the third line.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "Optimale Weite 11614");
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], "Optimale Weite 4");
    EXPECT_EQ(lines[4], "Reihenfolge des Ausscheidens für Weite 3");
    ExpectAtRest();
}

TEST_F(CalculationPane, thePaneIsBusyButTheCirclePaneWorksInAPause) {
    bool pressed = false;
    Pauses pauses(*window, [&](int) {
        if (!pressed) {
            pressed = true;
            QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(307, 100));
        }
    });
    Calculate(QStringLiteral("1000"), QStringLiteral("3"));
    EXPECT_TRUE(pressed);
    // The circle starts with 41 persons and step 3; counted from person 1, number 31 is the last
    // one left.
    EXPECT_EQ(LinesOf(*window->Memo1).back(), "Nummer 31 ist der Gewinner");
    EXPECT_EQ(Widget(window->Liste)->count(), 1003);
    ExpectAtRest();
}

TEST_F(CalculationPane, closeDuringACalculationWaitsForItsEnd) {
    auto& app = *platform::Application::Instance();
    bool visibleAfterClose = false;
    bool closed = false;
    Pauses pauses(*window, [&](int) {
        if (!closed) {
            // Set first, because ProcessMessages() handles events again while this callback is
            // still running.
            closed = true;
            Widget(window.get())->close();
            app.ProcessMessages();
            // Checked inside the pause: the request to end has been taken, but the window has to
            // stay visible while the calculation runs.
            visibleAfterClose = Widget(window.get())->isVisible() && app.Terminated();
        }
    });
    // Starts the calculation from within Run(), so that Run() cannot return before the click
    // handler has. The lines after it therefore see the finished list.
    QTimer::singleShot(0, Widget(window.get()),
                       [&] { Calculate(QStringLiteral("20000"), QStringLiteral("3")); });
    app.Run();
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(Widget(window->Liste)->Line(0),
              "Optimale Weite 11614"); // the calculation ran to its end
    ExpectAtRest();
}

} // namespace
