#include "gui_support.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ControlRow {
    const char* name;
    const char* parent;
    QRect rect; // relative to the parent; labels that fit their text: only the corner
    bool sizedToText;
};

const ControlRow kControls[] = {
    {"Panel2", "Frundreim", {0, 0, 1103, 722}, false},
    {"Panel3", "Panel2", {0, 0, 1103, 722}, false},
    {"rundreim", "Panel3", {0, 0, 1103, 722}, false},
    {"Panel4", "rundreim", {0, 0, 350, 722}, false},
    {"Panel1", "Panel4", {1, 1, 348, 80}, false},
    {"Label2", "Panel1", {16, 20, 0, 0}, true},
    {"Label3", "Panel1", {16, 52, 0, 0}, true},
    {"Edit1", "Panel1", {112, 16, 60, 22}, false},
    {"Edit2", "Panel1", {112, 48, 60, 22}, false},
    {"Button1", "Panel1", {184, 16, 97, 25}, false},
    {"Label1", "Panel1", {214, 52, 0, 0}, true},
    {"Panel7", "Panel4", {1, 81, 12, 640}, false},
    {"Liste", "Panel4", {13, 81, 336, 640}, false},
    {"Panel6", "rundreim", {350, 0, 753, 722}, false},
    {"Panel5", "Panel6", {1, 1, 751, 80}, false},
    {"Label4", "Panel5", {16, 20, 0, 0}, true},
    {"Label5", "Panel5", {16, 52, 0, 0}, true},
    {"SpinEdit1", "Panel5", {112, 16, 57, 23}, false},
    {"SpinEdit2", "Panel5", {112, 48, 57, 23}, false},
    {"Button2", "Panel5", {184, 16, 129, 25}, false},
    {"Label6", "Panel5", {184, 48, 360, 41}, false},
    {"pic1", "Panel5", {360, 16, 28, 29}, false},
    {"pic2", "Panel5", {400, 8, 28, 29}, false},
    {"pic3", "Panel5", {432, 24, 28, 29}, false},
    {"pic4", "Panel5", {480, 40, 28, 29}, false},
    {"Memo1", "Panel6", {616, 81, 136, 640}, false},
    {"Paintbox", "Panel6", {1, 81, 615, 640}, false},
};

class WindowLayout : public testing::Test {
protected:
    void SetUp() override { window = ShowMainWindow(); }
    QWidget* Control(const char* name) {
        if (QLatin1String(name) == QLatin1String("Frundreim")) {
            return window.get();
        }
        auto* control = window->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::unique_ptr<TFrundreim> window;
};

TEST_F(WindowLayout, everyControlHasItsParentAndRectangle) {
    for (const auto& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), Control(row.parent));
        if (row.sizedToText) {
            EXPECT_EQ(control->pos(), row.rect.topLeft());
            EXPECT_EQ(control->size(), control->sizeHint());
        } else {
            EXPECT_EQ(control->geometry(), row.rect);
        }
    }
    // The drawing area from the window's client origin.
    EXPECT_EQ(window->Paintbox->mapTo(window.get(), QPoint(0, 0)), QPoint(351, 81));
}

TEST_F(WindowLayout, windowIsFixedWithSystemMenuAndCloseOnly) {
    EXPECT_EQ(window->windowTitle(), "Rundreim-Problem");
    EXPECT_EQ(window->size(), QSize(1103, 722));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(TFrundreim::HelpContext, 22001);
    EXPECT_EQ(window->font().family(), "Verdana");
    EXPECT_EQ(window->font().pixelSize(), 12);
    for (const auto& row : kControls) {
        EXPECT_EQ(Control(row.name)->font().pixelSize(), 12) << row.name;
    }
}

TEST_F(WindowLayout, textsAndStartingValues) {
    EXPECT_EQ(window->Label2->text(), "Personenzahl");
    EXPECT_EQ(window->Label3->text(), "Abzählweite");
    EXPECT_EQ(window->Label4->text(), "Personenzahl");
    EXPECT_EQ(window->Label5->text(), "Abzählweite");
    EXPECT_EQ(window->Label6->text(), "Zum Start des Auswahlprozesses eine Person anklicken");
    EXPECT_TRUE(window->Label6->wordWrap());
    EXPECT_EQ(window->Edit1->text(), "100");
    EXPECT_EQ(window->Edit2->text(), "3");
    EXPECT_EQ(window->Button1->text(), "Berechnung");
    EXPECT_EQ(window->Button2->text(), "Zurücksetzen");
    EXPECT_EQ(window->Label1->text(), "0 %");
    EXPECT_EQ(window->SpinEdit1->Value(), 41);
    EXPECT_EQ(window->SpinEdit1->MinValue(), 1);
    EXPECT_EQ(window->SpinEdit1->MaxValue(), 50);
    EXPECT_EQ(window->SpinEdit2->Value(), 3);
    EXPECT_EQ(window->SpinEdit2->MinValue(), 2);
    EXPECT_EQ(window->SpinEdit2->MaxValue(), 50);
    EXPECT_EQ(window->Liste->count(), 0);
    EXPECT_TRUE(window->Memo1->Lines().isEmpty());
    EXPECT_FALSE(window->Memo1->isReadOnly());
}

TEST_F(WindowLayout, coloursBordersAndPictures) {
    const QColor white(255, 255, 255);
    const QColor strip(240, 240, 240);
    for (auto* panel :
         {window->Panel2, window->Panel3, window->Panel4, window->Panel6, window->Panel7}) {
        EXPECT_EQ(panel->Color(), white) << panel->objectName().toStdString();
    }
    EXPECT_EQ(window->Panel1->Color(), strip);
    EXPECT_EQ(window->Panel5->Color(), strip);
    EXPECT_EQ(window->Panel4->Edge(), platform::native::Bevel::Raised);
    EXPECT_EQ(window->Panel6->Edge(), platform::native::Bevel::Raised);
    EXPECT_EQ(window->Panel1->Edge(), platform::native::Bevel::None);
    EXPECT_EQ(window->Memo1->palette().color(QPalette::Base), white);
    EXPECT_EQ(window->Liste->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(window->Liste->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(window->Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(window->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(window->Liste->ItemHeight(), 14);

    // The strip shows its own grey where no control covers it; the word-wrapped
    // hint is cut at the strip's lower edge.
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(350 + 1 + 700, 1 + 70), strip);
    EXPECT_EQ(shot.pixelColor(1 + 5, 1 + 5), strip);
    EXPECT_EQ(shot.pixelColor(1 + 5, 81 + 300), white); // the margin left of the list
    EXPECT_EQ(window->Label6->mapTo(window->Panel5, QPoint(0, 41)).y(), 89);

    for (const auto* pic : {window->pic1, window->pic2, window->pic3, window->pic4}) {
        EXPECT_FALSE(pic->isVisible());
        EXPECT_EQ(pic->Picture().size(), QSize(28, 29));
        EXPECT_EQ(pic->Picture().format(), QImage::Format_RGB32);
    }
    EXPECT_EQ(window->pic1->Picture().width(), 28);
}

TEST_F(WindowLayout, tabOrderGoesRoundBothWays) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->Liste);
    const std::vector<QWidget*> order = {window->Liste,     window->Edit1,     window->Edit2,
                                         window->Button1,   window->Memo1,     window->Button2,
                                         window->SpinEdit1, window->SpinEdit2, window->Liste};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spin edit passes its focus to the edit field inside it.
        while (focus && focus != order[i] && focus->parentWidget() == order[i]) {
            focus = focus->parentWidget();
        }
        EXPECT_EQ(focus, order[i]) << "after Tab number " << i;
    }
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus != order[i] && focus->parentWidget() == order[i]) {
            focus = focus->parentWidget();
        }
        EXPECT_EQ(focus, order[i]) << "Shift+Tab back to " << i;
    }
    for (QWidget* none : std::initializer_list<QWidget*>{
             window->Panel1, window->Panel2, window->Panel5, window->Label1, window->Label6,
             window->Paintbox, window->pic1}) {
        EXPECT_EQ(none->focusPolicy(), Qt::NoFocus) << none->objectName().toStdString();
    }
    EXPECT_FALSE(window->Button1->isDefault());
    EXPECT_FALSE(window->Button1->autoDefault());
}

TEST_F(WindowLayout, helpKeyChangesNothing) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->Liste, Qt::Key_F1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->Liste);
}

} // namespace

namespace {

// What a context menu offers, without accelerator marks and shortcuts.
QStringList MenuTexts(QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts.append(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

// Qt's own texts speak German like the rest of the window, whatever the
// locale the tests run in.
TEST_F(WindowLayout, contextMenusSpeakGerman) {
    const std::unique_ptr<QMenu> editMenu(window->Edit1->createStandardContextMenu());
    const QStringList edit = MenuTexts(*editMenu);
    EXPECT_TRUE(edit.contains("Kopieren")) << edit.join('|').toStdString();
    EXPECT_TRUE(edit.contains("Einfügen")) << edit.join('|').toStdString();
    const std::unique_ptr<QMenu> memoMenu(window->Memo1->createStandardContextMenu());
    EXPECT_TRUE(MenuTexts(*memoMenu).contains("Alles auswählen"))
        << MenuTexts(*memoMenu).join('|').toStdString();
}

} // namespace
