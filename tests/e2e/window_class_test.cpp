// The window belongs to its launcher: the names a desktop matches a running
// window by agree with the desktop entry and the metainfo.

#include "platform/application.h"
#include "x_tools.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <ostream>

// Failures show the text, not its UTF-16 code units.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
const QString kData = QStringLiteral(RUNDREIM_SOURCE_DIR "/app/data/");
const QString kDesktopId = QStringLiteral("de.rundreim.Rundreim.desktop");

// The keys of the [Desktop Entry] group.
QHash<QString, QString> DesktopEntry() {
    QHash<QString, QString> keys;
    QFile file(kData + kDesktopId);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return keys;
    }
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('['))) {
            group = line;
        } else if (group == u"[Desktop Entry]" && line.contains(QLatin1Char('='))) {
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    return keys;
}

TEST(DesktopEntry, startsTheProgramAndNamesItsWindowClass) {
    const QHash<QString, QString> entry = DesktopEntry();
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QFileInfo(kProgram).fileName());
    EXPECT_FALSE(entry.value(QStringLiteral("StartupWMClass")).isEmpty());
    EXPECT_EQ(entry.value(QStringLiteral("Icon")) + QStringLiteral(".desktop"), kDesktopId);
}

TEST(DesktopEntry, isTheOneTheApplicationAndTheMetainfoName) {
    // Wayland's app id; the compositor looks up "<app id>.desktop".
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), kDesktopId);

    QFile file(kData + QStringLiteral("de.rundreim.Rundreim.metainfo.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString id;
    QString launchable;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"id") {
            id = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"launchable") {
            launchable = xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(id + QStringLiteral(".desktop"), kDesktopId);
    EXPECT_EQ(launchable, kDesktopId);
}

// The X11 window of the real program carries the class the entry names.
TEST(WindowClass, matchesTheLaunchersStartupWMClass) {
    QProcess program;
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForStarted());
    const QString window = ProgramWindow();
    const QString wmClass = RunTool(QStringLiteral("xprop"), {"-id", window, "WM_CLASS"});
    program.kill();
    program.waitForFinished();
    ASSERT_FALSE(window.isEmpty());

    // WM_CLASS(STRING) = "instance", "class"
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^WM_CLASS\\(STRING\\) = \"([^\"]*)\", \"([^\"]*)\"$"))
            .match(wmClass);
    ASSERT_TRUE(match.hasMatch()) << wmClass.toStdString();
    const QString startupWMClass = DesktopEntry().value(QStringLiteral("StartupWMClass"));
    // Desktops compare either half with StartupWMClass, some only the class.
    EXPECT_EQ(match.captured(1), startupWMClass);
    EXPECT_EQ(match.captured(2), startupWMClass);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::Application application(argv[0]);
    return RUN_ALL_TESTS();
}
