// The window's cost while it fights: CPU time over a stretch of real time with the window shown and the
// game following the real clock, and the memory of the process. `--tour` first opens every page, the chart
// 进度图表 and the list 恢复存档 once and closes them again; `--tour SECONDS --steps` prints the memory after
// each step of it too, with the high-water mark so far, to show which step raises the peak. `--soak MINUTES`
// goes on touring while the game fights for that long, and tells whether the memory comes back once the
// windows are closed. `--prepare DIR` only creates a character in DIR (for timing the start of the real
// program on an existing save).
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app_shell.h"
#include "character_page.h"
#include "creation_window.h"
#include "engine/game.h"
#include "game_driver.h"
#include "main_window.h"
#include "map_page.h"
#include "progress_chart_window.h"
#include "restore_dialog.h"

using namespace mochuan;

namespace {

// CPU seconds of this process so far: in user space, and in the kernel on its behalf.
std::pair<double, double> CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(u.ru_utime), seconds(u.ru_stime)};
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The most resident memory so far, from the kernel's high-water mark.
long HighWaterKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toLong();
    return 0;
}

long RssKb() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

QString Mb(long kb) {
    return QString::number(static_cast<double>(kb) / 1024.0, 'f', 1) + " MB";
}

// What malloc holds: in use by the program, and free but not given back to the system. Growth in the first
// is data kept; growth in the second alone is fragmentation.
QString Heap() {
    const struct mallinfo2 m = mallinfo2();
    return "heap in use " + Mb(static_cast<long>(m.uordblks / 1024)) + ", held free " +
           Mb(static_cast<long>(m.fordblks / 1024));
}

// Where the resident memory lies: private memory (the heap, stacks), mapped files (the code of the libraries,
// the fonts) and memory shared with the display server (the window's backing store).
QString RssParts() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return {};
    QStringList parts;
    for (const QByteArray& line : status.readAll().split('\n')) {
        for (const char* key : {"RssAnon:", "RssFile:", "RssShmem:"}) {
            if (line.startsWith(key))
                parts << QString::fromLatin1(key).chopped(1).mid(3).toLower() + " " +
                             Mb(line.mid(static_cast<qsizetype>(std::strlen(key)))
                                    .trimmed()
                                    .split(' ')[0]
                                    .toLong());
        }
    }
    return parts.join(", ");
}

using StepReport = std::function<void(const char* step)>;

// Every page of the three tab controls (and the shop's inner pages), then the chart and the history list,
// each shown and painted once, then closed; `step` hears of each step done.
void Tour(MainWindow* w, const StepReport& step) {
    for (int k = 1; k <= 3; ++k) {
        QTabWidget* tabs = w->tabs(k);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            for (QTabWidget* inner : tabs->currentWidget()->findChildren<QTabWidget*>()) {
                for (int j = 0; j < inner->count(); ++j) {
                    inner->setCurrentIndex(j);
                    QTest::qWait(30);
                }
            }
            QTest::qWait(30);
        }
        tabs->setCurrentIndex(0);
    }
    step("every page shown");
    w->showProgressChart();
    QTest::qWait(300);
    step("chart shown");
    w->progressChart()->close();
    QTest::qWait(100);
    step("chart closed");
    w->showRestoreDialog();
    QTest::qWait(300);
    step("history shown");
    w->restoreDialog()->close();
    QTest::qWait(100);
    step("history closed");
}

void NoStep(const char*) {}

void PrintStep(const char* step) {
    QTextStream(stdout) << "  " << step << ": " << Mb(RssKb()) << ", high-water " << Mb(HighWaterKb()) << " ("
                        << RssParts() << "; " << Heap() << ")\n";
}

// Tours the windows again and again while the game fights for `minutes` of real time, and prints the memory
// after each minute: with every window closed between tours it should stay near where it started.
int Soak(int minutes) {
    QTextStream out(stdout);
    QTemporaryDir dir;
    AppShell::Options o;
    o.data_dir = dir.path();
    o.realtime = true;
    AppShell shell(o);
    if (shell.start() != -1 || shell.creationWindow() == nullptr) return 1;
    QTest::mouseClick(shell.creationWindow()->option(4), Qt::LeftButton);
    QTest::mouseClick(shell.creationWindow()->createButton(), Qt::LeftButton);
    MainWindow* w = shell.mainWindow();
    if (!QTest::qWaitForWindowExposed(w)) out << "warning: the window was not exposed\n";
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
    QTest::qWait(200);
    out << "memory (RSS) with the window shown: " << Mb(RssKb()) << "\n";
    int tours = 0;
    for (int m = 1; m <= minutes; ++m) {
        QElapsedTimer minute;
        minute.start();
        while (minute.elapsed() < 60000) {
            Tour(w, NoStep);
            ++tours;
        }
        out << "after minute " << m << " (" << tours << " tours): " << Mb(RssKb()) << " (" << Heap() << ")\n";
        out.flush();
    }
    out << "peak " << Mb(PeakRssKb()) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QApplication::arguments();
    const bool prepare = args.size() > 2 && args[1] == "--prepare";
    const bool tour = args.size() > 1 && args[1] == "--tour";
    const bool soak = args.size() > 1 && args[1] == "--soak";
    const QString seconds_arg = args.value(tour ? 2 : 1);
    AppShell::Options o;
    o.data_dir = prepare ? args[2] : QString();
    o.realtime = !prepare;
    if (soak) return Soak(args.value(2, "12").toInt());
    if (!prepare) {
        static QTemporaryDir dir;
        o.data_dir = dir.path();
    }
    const int seconds = !prepare && !seconds_arg.isEmpty() ? seconds_arg.toInt() : 60;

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
    QTest::qWait(200);
    const long rss_shown = RssKb();
    long rss_toured = rss_shown;
    if (tour) {
        Tour(w, args.contains("--steps") ? PrintStep : NoStep);
        rss_toured = RssKb();
    }
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->waveOption(2), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);

    int wakeups = 0;
    QObject::connect(w->driver(), &GameDriver::advanced, [&wakeups] { ++wakeups; });
    const auto cpu0 = CpuSeconds();
    const int64_t game0 = shell.game()->clock.now();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    QApplication::exec();
    const auto [user1, system1] = CpuSeconds();
    const double user = user1 - cpu0.first;
    const double system = system1 - cpu0.second;
    const double cpu = user + system;
    const double game_s = static_cast<double>(shell.game()->clock.now() - game0) / 1000.0;
    const FightTally& t = shell.game()->state.session.tally;
    out << "platform " << QGuiApplication::platformName()
        << ", window shown, fighting 3 monsters a wave on 尚武村\n";
    out << "real time " << seconds << " s, game time " << game_s << " s, victories " << t.victories
        << ", defeats " << t.defeats << ", the window woke " << wakeups << " times\n";
    out << "CPU " << QString::number(cpu, 'f', 3) << " s = " << QString::number(100.0 * cpu / seconds, 'f', 2)
        << " % of one core (user " << QString::number(user, 'f', 3) << " s, system "
        << QString::number(system, 'f', 3) << " s)\n";
    out << "memory (RSS): window shown " << Mb(rss_shown);
    if (tour) out << ", after the tour " << Mb(rss_toured);
    out << ", at the end " << Mb(RssKb()) << ", peak " << Mb(PeakRssKb()) << "\n"
        << "at the end: " << RssParts() << "; " << Heap() << "\n";
    return 0;
}
