// Offline play at a start shows what it played; the chart 进度图表 draws the samples of a simulated day.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <cmath>

#include "controls/control_table.h"
#include "idle_settings_window.h"
#include "main_window.h"
#include "message_dialog.h"
#include "progress/progress_log.h"
#include "progress_chart_window.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::PageGame;
using mochuan::testing::U;

class ProgressWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void aStartWithOfflinePlayOnShowsWhatItPlayed();
    void theChartDrawsTheSamplesOfTheLastDayAndMonth();
};

void ProgressWindowTest::aStartWithOfflinePlayOnShowsWhatItPlayed() {
    constexpr int64_t kClosedAt = 1'800'000'000;
    QTemporaryDir dir;
    {
        mochuan::testing::Shell first(dir.path(), false, [] { return kClosedAt; });
        MainWindow* w = mochuan::testing::Create(first, 1);
        QVERIFY(w != nullptr);
        Game& game = *first.shell.game();
        QVERIFY(!ClickControl(game, "Cmd_shangwucun"));
        QVERIFY(!ClickControl(game, "Opt_shuaguai", 1));
        QVERIFY(!ClickControl(game, "Cmd_kaishiguaji"));
        QVERIFY(!ClickControl(game, "Cmd_guajishezhi"));
        w->refresh();
        auto* offline = w->idleSettings()->findChild<QCheckBox*>("Chk_lixian");
        QVERIFY(offline != nullptr);
        QVERIFY(!offline->isChecked());
        QTest::mouseClick(offline, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(game.state.offline.enabled);
        // At most one hour a start.
        auto* cap = w->idleSettings()->findChild<QLineEdit*>("Txt_lixian");
        QCOMPARE(cap->text(), U("12"));
        cap->selectAll();
        QTest::keyClicks(cap, "1");
        QCOMPARE(game.state.offline.cap_hours, 1);
        w->advanceGame(5000);
        w->close();
    }
    // Two hours later by the computer's clock: the cap plays one of them.
    mochuan::testing::Shell second(dir.path(), false, [] { return kClosedAt + 7200; });
    QCOMPARE(second.shell.start(), -1);
    MainWindow* w = second.shell.mainWindow();
    QVERIFY(w != nullptr);
    const GameState& s = second.shell.game()->state;
    QVERIFY(w->dialog()->isVisible());
    const QString text = w->dialog()->text();
    QVERIFY2(text.startsWith(U("离线挂机 1小时0分0秒")), qPrintable(text));
    QVERIFY2(text.contains(U("胜利 %1 次").arg(s.session.tally.victories)), qPrintable(text));
    QVERIFY(s.session.tally.victories > 0);
    // Every line shows, the last ones that explain a full backpack included: the window grew to its text.
    QVERIFY2(text.contains(U("\n背包已满而失去的掉落 ")), qPrintable(text));
    const auto* label = w->dialog()->findChild<QLabel*>("Lab_duihua");
    QVERIFY(w->dialog()->height() > 140);
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(w->dialog()->rect().contains(label->geometry()));
    // The game idles on where it was left.
    QVERIFY(s.fight.guaji_zhong);
    QCOMPARE(QString::fromStdString(s.fight.ditu_mingcheng), U("尚武村"));
    QCOMPARE(static_cast<int>(s.fight.guaiwu_count), 2);
}

void ProgressWindowTest::theChartDrawsTheSamplesOfTheLastDayAndMonth() {
    PageGame g;
    QVERIFY(!ClickControl(g.game, "Cmd_shangwucun"));
    QVERIFY(!ClickControl(g.game, "Cmd_kaishiguaji"));
    // Twenty minutes in, the character still levels: the battle frame's figures show when it will.
    g.window->advanceGame(20 * 60'000);
    const QString shown = g.Label("Lab_jindu")->text();
    const QString figures = QString(shown).remove(QChar(0x2060)).replace(QChar(0xA0), QChar(' '));
    QVERIFY2(figures.startsWith(U("经验 ")) && figures.contains(U("/时  升级 ")) && figures.endsWith(U("分")),
             qPrintable(figures));
    // However narrow the frame, the line breaks only between its fields, never inside "升级 4分".
    for (int width = 40; width <= 400; width += 10) {
        QTextLayout layout(shown, g.Label("Lab_jindu")->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            QVERIFY2(end == shown.size() || shown.mid(end - 2, 2) == U("  "),
                     qPrintable(QString("%1 px: %2").arg(width).arg(shown.left(end))));
        }
        layout.endLayout();
    }
    constexpr int64_t kMinutes = 2 * 24 * 60;  // two days of game time: the first is thinned to hours
    g.window->advanceGame((kMinutes - 20) * 60'000);

    QAction* open = nullptr;
    for (QAction* a : g.window->findChildren<QAction*>())
        if (a->text() == U("进度图表")) open = a;
    QVERIFY(open != nullptr);
    open->trigger();
    ProgressChartWindow* chart = g.window->progressChart();
    QVERIFY(chart->isVisible());

    // A sample a minute over the last day, both ends drawn.
    const QLineSeries* day = chart->series(ProgressChartWindow::Day, ProgressChartWindow::Level);
    QCOMPARE(day->count(), static_cast<int>(kMinuteSamples) + 1);
    QCOMPARE(day->at(0).x(), -24.0);
    QCOMPARE(day->at(day->count() - 1).x(), 0.0);
    QCOMPARE(day->at(day->count() - 1).y(), std::floor(static_cast<double>(g.game.state.character.dengji)));
    // The month, drawn once its tab is opened: the first day an hour apart, then the minutes.
    QCOMPARE(chart->series(ProgressChartWindow::Month, ProgressChartWindow::Gold), nullptr);
    chart->tabs()->setCurrentIndex(ProgressChartWindow::Month);
    const QLineSeries* month = chart->series(ProgressChartWindow::Month, ProgressChartWindow::Gold);
    QCOMPARE(month->count(), 24 + day->count());
    QVERIFY(month->at(0).x() < -47.9);
    QVERIFY(std::fabs(month->at(1).x() - month->at(0).x() - 1.0) < 1e-9);
    QCOMPARE(month->at(month->count() - 1).y(), static_cast<double>(g.game.state.character.jinbi));
    const QLineSeries* experience =
        chart->series(ProgressChartWindow::Month, ProgressChartWindow::Experience);
    QVERIFY(experience->at(experience->count() - 1).y() > experience->at(0).y());
}

MOCHUAN_UI_TEST(ProgressWindowTest)
#include "progress_window_test.moc"
