#pragma once
// A virtual X display of a chosen size, with or without a window manager,
// started for a test and stopped when it goes out of scope.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

class VirtualDesktop {
public:
    enum class Manager { None, Openbox };

    VirtualDesktop(QSize screen, Manager manager);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    bool Ready() const { return m_ready; }
    QString Display() const { return m_display; }
    // The environment of a program that shows its windows here.
    QProcessEnvironment Environment() const;

    // Ends the X server at once, as a crash would, under whatever runs on it.
    void KillServer();

    // Runs an X tool against this display and returns what it printed.
    QString Run(const QString& tool, const QStringList& arguments) const;

private:
    bool Start(QSize screen, Manager manager);
    void Stop();

    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    bool m_ready = false;
};
