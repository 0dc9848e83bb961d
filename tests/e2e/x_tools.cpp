/*
 * Runs command-line tools until they finish or time out, and picks a window or a number out of
 * their output.
 */
#include "x_tools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(program, arguments);
    const QDeadlineTimer deadline(timeoutMs);
    // Waiting in 10 ms slices lets events run in between; on timeout the output so far is
    // returned.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(10) &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

int Field(const QString& info, const char* name) {
    const QRegularExpression pattern(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"));
    // Without a match the capture is empty and the result is 0.
    return pattern.match(info).captured(1).toInt();
}

QString ProgramWindow() {
    return Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Rundreim-Problem$"})
        .split(QLatin1Char('\n'))
        .value(0);
}
