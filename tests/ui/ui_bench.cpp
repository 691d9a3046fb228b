// The window's cost while it fights: CPU time over a stretch of real time with the window shown and the
// game following the real clock, and the peak memory of the process. `--prepare DIR` only creates a
// character in DIR (for timing the start of the real program on an existing save).
#include <sys/resource.h>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "app_shell.h"
#include "character_page.h"
#include "creation_window.h"
#include "engine/game.h"
#include "main_window.h"
#include "map_page.h"

using namespace mochuan;

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QApplication::arguments();
    const bool prepare = args.size() > 2 && args[1] == "--prepare";
    AppShell::Options o;
    o.data_dir = prepare ? args[2] : QString();
    o.realtime = !prepare;
    if (!prepare) {
        static QTemporaryDir dir;
        o.data_dir = dir.path();
    }
    const int seconds = !prepare && args.size() > 1 ? args[1].toInt() : 60;

    AppShell shell(o);
    if (shell.start() != -1 || shell.creationWindow() == nullptr) {
        out << "could not start a new game in " << o.data_dir << "\n";
        return 1;
    }
    QTest::mouseClick(shell.creationWindow()->option(4), Qt::LeftButton);
    QTest::mouseClick(shell.creationWindow()->createButton(), Qt::LeftButton);
    MainWindow* w = shell.mainWindow();
    if (prepare) {
        w->close();
        out << "prepared " << o.data_dir << "\n";
        return 0;
    }
    if (!QTest::qWaitForWindowExposed(w)) out << "warning: the window was not exposed\n";
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->waveOption(2), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);

    const double cpu0 = CpuSeconds();
    const int64_t game0 = shell.game()->clock.now();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    QApplication::exec();
    const double cpu = CpuSeconds() - cpu0;
    const double game_s = static_cast<double>(shell.game()->clock.now() - game0) / 1000.0;
    const FightTally& t = shell.game()->state.tally;
    out << "platform " << QGuiApplication::platformName()
        << ", window shown, fighting 3 monsters a wave on 尚武村\n";
    out << "real time " << seconds << " s, game time " << game_s << " s, victories " << t.victories
        << ", defeats " << t.defeats << "\n";
    out << "CPU " << QString::number(cpu, 'f', 3) << " s = " << QString::number(100.0 * cpu / seconds, 'f', 2)
        << " % of one core\n";
    out << "peak memory (max RSS) " << QString::number(PeakRssKb() / 1024.0, 'f', 1) << " MB\n";
    return 0;
}
