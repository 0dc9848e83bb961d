#pragma once
// The X tools the end-to-end tests drive the real program with.

#include <QString>
#include <QStringList>

// Runs a tool and returns what it printed. Keeps handling this process's
// events meanwhile: it may own the clipboard the program is reading.
QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 15000);
QString Xdotool(const QStringList& arguments);

// A number that xwininfo prints after "name:".
int Field(const QString& info, const char* name);

// The program's main window, waited for until it is shown; empty if none.
QString ProgramWindow();
