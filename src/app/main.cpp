// mochuan: the desktop game.
#include <unistd.h>

#include <clocale>

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include "app_shell.h"
#include "main_window.h"
#include "termination.h"

namespace {

// Age of this process in milliseconds, from the kernel's start time (clock-tick resolution).
double ProcessAgeMs() {
    QFile stat("/proc/self/stat");
    QFile uptime("/proc/uptime");
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) return -1;
    const double start_s = fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double up_s = uptime.readAll().split(' ').value(0).toDouble();
    return (up_s - start_s) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer on a terminal without a display: before any window system is opened.
    QStringList raw;
    for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    if (const QString answer = mochuan::AppShell::InfoAnswer(raw); !answer.isEmpty()) {
        QTextStream(stdout) << answer;
        return 0;
    }
    QApplication app(argc, argv);
    // Qt has set the C locale from the environment; numbers stay in the C form, with a point, in any locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("mochuan");
    QApplication::setOrganizationName("mochuan");
    // Lets Wayland match the window with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(MOCHUAN_APP_ID);
    mochuan::AppShell::Options options;
    QString error;
    if (!mochuan::AppShell::ParseArgs(QApplication::arguments(), options, error)) {
        QTextStream(stderr) << error << "\n";
        return 2;
    }
    mochuan::AppShell shell(options);
    if (qEnvironmentVariableIsSet("MOCHUAN_REPORT_STARTUP")) {
        // For the start-up benchmark: milliseconds from the process's start to the main window on screen.
        QObject::connect(&shell, &mochuan::AppShell::mainWindowShown, [] {
            QTimer::singleShot(0, [] {
                QTextStream(stderr) << "main window shown " << ProcessAgeMs() << " ms after start\n";
            });
        });
    }
    // Logout, shutdown or a kill closes the main window as its close box does, which saves the game; hidden
    // by the boss key or not. A close refused while a save or load runs waits for the next request.
    mochuan::TerminationWatcher termination;
    QObject::connect(&termination, &mochuan::TerminationWatcher::terminationRequested, [&shell] {
        if (mochuan::MainWindow* w = shell.mainWindow()) {
            if (w->close()) QApplication::quit();
        } else {
            QApplication::quit();  // no character yet: nothing to save
        }
    });
    const int code = shell.start();
    if (code >= 0) return code;
    return QApplication::exec();
}
