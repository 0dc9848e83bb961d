// The real program on an X display under GTK's dark Adwaita scheme, as a
// person with a dark desktop meets it: every text must stand out from what is
// behind it, read from a screenshot of the window.

#include "contrast.h"
#include "x_tools.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);

bool GtkThemeInstalled() {
    const QDir themes(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                      QStringLiteral("/platformthemes"));
    return !themes.entryList({QStringLiteral("*gtk3*")}, QDir::Files).isEmpty();
}

enum class Colours { Fixed, Theme };

struct TextArea {
    const char* control;
    QRect area; // in the window's client area, where the text is
    bool afterRun;
    Colours colours;
    QColor background; // of fixed colours
};

const QColor kStrip(240, 240, 240);
const QColor kWhite(255, 255, 255);

// Inside frames and away from the spin edits' buttons.
const TextArea kTextAreas[] = {
    {"Label2", {1 + 16, 1 + 20, 86, 14}, false, Colours::Fixed, kStrip},
    {"Label3", {1 + 16, 1 + 52, 77, 14}, false, Colours::Fixed, kStrip},
    {"Label1", {1 + 214, 1 + 52, 25, 14}, false, Colours::Fixed, kStrip},
    {"Label4", {351 + 16, 1 + 20, 86, 14}, false, Colours::Fixed, kStrip},
    {"Label5", {351 + 16, 1 + 52, 77, 14}, false, Colours::Fixed, kStrip},
    {"Label6", {351 + 184, 1 + 48, 360, 32}, false, Colours::Fixed, kStrip},
    {"number 1 on the circle", {351 + 301, 81 + 68, 16, 14}, false, Colours::Fixed, kWhite},
    {"Memo1", {351 + 616, 81, 120, 100}, true, Colours::Fixed, kWhite},
    {"Edit1", {1 + 112 + 3, 1 + 16 + 3, 54, 16}, false, Colours::Theme, {}},
    {"Edit2", {1 + 112 + 3, 1 + 48 + 3, 54, 16}, false, Colours::Theme, {}},
    {"SpinEdit1", {351 + 112 + 3, 1 + 16 + 3, 34, 17}, false, Colours::Theme, {}},
    {"SpinEdit2", {351 + 112 + 3, 1 + 48 + 3, 34, 17}, false, Colours::Theme, {}},
    {"Button1", {1 + 184 + 3, 1 + 16 + 3, 91, 19}, false, Colours::Theme, {}},
    {"Button2", {351 + 184 + 3, 1 + 16 + 3, 123, 19}, false, Colours::Theme, {}},
    {"Liste", {1 + 13, 81, 200, 100}, true, Colours::Theme, {}},
};

TEST(DarkDesktop, everyTextOfTheWindowStandsOut) {
    if (!GtkThemeInstalled()) {
        GTEST_SKIP() << "Qt's GTK 3 platform theme (qt6-gtk-platformtheme) is not installed";
    }
    // The scheme reaches this process as it reaches the program.
    ASSERT_LT(RelativeLuminance(QGuiApplication::palette().color(QPalette::Window)), 0.2)
        << "the desktop's scheme is not dark: QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark";

    QProcess program;
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForStarted());
    const QString window = ProgramWindow();
    ASSERT_FALSE(window.isEmpty());
    RunTool(QStringLiteral("xdotool"), {"windowactivate", "--sync", window});
    QTest::qWait(300);
    const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", window});
    const QPoint origin(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"));
    const QSize size(Field(info, "Width"), Field(info, "Height"));
    auto screenshot = [&] {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    auto click = [&](QPoint at) {
        const QPoint screen = origin + at;
        RunTool(QStringLiteral("xdotool"),
                {"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
        RunTool(QStringLiteral("xdotool"), {"click", "1"});
        QTest::qWait(500);
    };

    // A screenshot once something shows in each of the areas (or after ten
    // seconds), however slowly the program draws.
    auto screenshotWithTextIn = [&](bool afterRun) {
        QImage shot;
        // A time-out shows in the measurements.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                shot = screenshot();
                for (const TextArea& row : kTextAreas) {
                    if (row.afterRun == afterRun &&
                        MeasureTextContrast(shot, row.area).ratio == 1) {
                        return false;
                    }
                }
                return true;
            },
            10000));
        return shot;
    };
    const QImage atStart = screenshotWithTextIn(false);
    click({1 + 184 + 48, 1 + 16 + 12}); // "Berechnung": the list fills
    click({351 + 307, 81 + 320 - 200}); // a press on the circle: the log fills
    const QImage afterRun = screenshotWithTextIn(true);
    program.kill();
    program.waitForFinished();

    for (const TextArea& row : kTextAreas) {
        SCOPED_TRACE(row.control);
        const TextContrast measured =
            MeasureTextContrast(row.afterRun ? afterRun : atStart, row.area);
        const bool fixed = row.colours == Colours::Fixed;
        if (!ExpectLegible(measured, fixed ? std::optional(row.background) : std::nullopt)) {
            // Dark, as the desktop's fields and buttons are, with light text.
            EXPECT_LT(RelativeLuminance(measured.background), 0.2);
            EXPECT_GT(RelativeLuminance(measured.ink), 0.5);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
