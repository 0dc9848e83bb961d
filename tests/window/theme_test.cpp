#include "contrast.h"
#include "gui_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Much like the dark schemes of GTK's Adwaita and of qt6ct: light text on
// dark grey.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(50, 50, 50);
    const QColor text(240, 240, 240);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, QColor(75, 75, 75));
    dark.setColor(QPalette::Midlight, QColor(62, 62, 62));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(48, 140, 198));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    return dark;
}

enum class Colours {
    Fixed, // the window's own colour, and black text, whatever the desktop's scheme
    Theme, // the desktop's colours for the kind of control, background and text alike
};

struct TextArea {
    const char* control;
    Colours colours;
    QColor background; // fixed colours: this one; the scheme's: of this role
    QPalette::ColorRole role = QPalette::Base;
};

const QColor kStrip(240, 240, 240);
const QColor kWhite(255, 255, 255);

const TextArea kTextAreas[] = {
    {"Label2", Colours::Fixed, kStrip},
    {"Label3", Colours::Fixed, kStrip},
    {"Label1", Colours::Fixed, kStrip},
    {"Label4", Colours::Fixed, kStrip},
    {"Label5", Colours::Fixed, kStrip},
    {"Label6", Colours::Fixed, kStrip},
    {"Memo1", Colours::Fixed, kWhite},
    {"Paintbox", Colours::Fixed, kWhite},
    {"Edit1", Colours::Theme, {}},
    {"Edit2", Colours::Theme, {}},
    {"SpinEdit1", Colours::Theme, {}},
    {"SpinEdit2", Colours::Theme, {}},
    {"Button1", Colours::Theme, {}, QPalette::Button},
    {"Button2", Colours::Theme, {}, QPalette::Button},
    {"Liste", Colours::Theme, {}},
};

class Theme : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        m_saved = QApplication::palette();
        if (GetParam()) {
            QApplication::setPalette(DarkPalette());
        }
        window = ShowMainWindow();
    }
    // The window at start, with its texts in place, and after a calculation
    // and a run have filled the list and the log (and emptied the progress).
    QImage Shot() const {
        return Widget(window.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void FillListAndLog() {
        Widget(window->Edit1)->setText(QStringLiteral("7"));
        QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
        QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(307, 100));
        QTest::qWait(20); // the list lays its rows out from a timer
    }
    void TearDown() override {
        window.reset();
        QApplication::setPalette(m_saved);
    }

    // Where a control shows its text, in window coordinates: inside the
    // frames of fields and buttons, the part of the hint within its strip,
    // the number of person 1.
    QRect TextAreaOf(const char* name) const {
        auto* control = Widget(window.get())->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        if (!control) {
            return {};
        }
        QRect area = control->rect();
        if (control == Widget(window->SpinEdit1) || control == Widget(window->SpinEdit2)) {
            auto* edit = control->findChild<QLineEdit*>();
            control = edit;
            area = edit->rect().adjusted(1, 1, -1, -1);
        } else if (control == Widget(window->Edit1) || control == Widget(window->Edit2) ||
                   control == Widget(window->Button1) || control == Widget(window->Button2)) {
            area.adjust(3, 3, -3, -3);
        } else if (control == Widget(window->Label6)) {
            area.setBottom(Widget(window->Panel5)->height() - 1 - control->y());
        } else if (control == Widget(window->Paintbox)) {
            const CirclePoint number = urundreim::Geometry.NumberTopLeft(0);
            area = QRect(number.x, number.y, 16, 14);
        } else if (control == Widget(window->Memo1) || control == Widget(window->Liste)) {
            area = QRect(0, 0, 120, 100);
        }
        return QRect(control->mapTo(Widget(window.get()), area.topLeft()), area.size());
    }

    std::unique_ptr<TFrundreim> window;

private:
    QPalette m_saved;
};

TEST_P(Theme, everyTextStandsOutFromItsBackground) {
    std::vector<QRect> areas;
    for (const TextArea& row : kTextAreas) {
        areas.push_back(TextAreaOf(row.control));
    }
    const QImage atStart = Shot();
    FillListAndLog();
    const QImage filled = Shot();
    const QPalette theme = QApplication::palette();
    for (std::size_t i = 0; i < std::size(kTextAreas); ++i) {
        const TextArea& row = kTextAreas[i];
        SCOPED_TRACE(row.control);
        const bool fromLines =
            row.control == QLatin1String("Liste") || row.control == QLatin1String("Memo1");
        const TextContrast measured = MeasureTextContrast(fromLines ? filled : atStart, areas[i]);
        const bool fixed = row.colours == Colours::Fixed;
        if (!ExpectLegible(measured, fixed ? std::optional(row.background) : std::nullopt)) {
            // The field, list or button is as light or as dark as the scheme's.
            const double shown = RelativeLuminance(measured.background);
            EXPECT_NEAR(shown, RelativeLuminance(theme.color(row.role)), 0.12);
            const QPalette::ColorRole textRole =
                row.role == QPalette::Button ? QPalette::ButtonText : QPalette::Text;
            EXPECT_NEAR(RelativeLuminance(measured.ink), RelativeLuminance(theme.color(textRole)),
                        0.2);
        }
    }
}

TEST_P(Theme, surfacesKeepTheirOwnColours) {
    FillListAndLog();
    const QImage shot = Shot();
    const struct {
        const char* where;
        QPoint at;
        QColor colour;
    } points[] = {
        {"calculation strip", {1 + 5, 1 + 5}, kStrip},
        {"circle strip", {350 + 1 + 700, 1 + 70}, kStrip},
        {"margin left of the list", {1 + 5, 81 + 300}, kWhite},
        {"centre of the circle", {351 + 307, 81 + 320}, kWhite},
        {"log below its lines", {351 + 615 + 60, 81 + 600}, kWhite},
    };
    for (const auto& point : points) {
        EXPECT_EQ(shot.pixelColor(point.at), point.colour) << point.where;
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, Theme, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "dark" : "light";
                         });

} // namespace
