/*
 * Shows level, experience and gold as line charts on two tabs, the last day and the last thirty
 * days. The constructor builds only the day's three charts; the month's are built the first time
 * its tab is opened. showLog stores the log's address and redraws every span already built, and
 * fillSpan places each sample at its hours before the newest one, then sets the y range. Only the
 * address is kept, so the log must outlive any later redraw, including the month's first opening.
 */
#include "progress_chart_window.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <vector>

#include "qt_text.h"

namespace mochuan {
namespace {

constexpr const char* kFigureTitles[] = {"等级", "经验", "金币"};
constexpr const char* kSpanTitles[] = {"最近24小时", "最近30天"};
// Width of each span's x axis in hours: 24 and 720.
constexpr double kSpanHours[] = {24, 30 * 24};

// Picks one figure of a sample. The level is floored, so a fractional level plots as its whole
// part, and any figure past Experience reads gold.
double Value(const ProgressSample& p, int figure) {
    switch (figure) {
        case ProgressChartWindow::Level:
            return std::floor(static_cast<double>(p.dengji));
        case ProgressChartWindow::Experience:
            return p.jingyan;
        default:
            return p.jinbi;
    }
}

}  // namespace

ProgressChartWindow::ProgressChartWindow(QWidget* owner) : QFrame(owner, Qt::Tool) {
    setObjectName("Frm_jindu");
    setWindowTitle(U("进度图表"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    for (int span = 0; span < 2; ++span) {
        auto* page = new QWidget(tabs_);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        tabs_->addTab(page, U(kSpanTitles[span]));
    }
    buildSpan(Day);
    // The month's charts weigh as much as the day's: made when their tab is first opened.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int span) {
        // A null first series marks a span never built, so the month is built only once, and
        // switching back to the day tab changes nothing.
        if (span != Month || series_[Month][0] != nullptr) return;
        buildSpan(Month);
        // With no log yet, the new charts stay empty until showLog is called.
        if (log_ != nullptr) fillSpan(Month);
    });
}

void ProgressChartWindow::buildSpan(Span span) {
    QWidget* page = tabs_->widget(span);
    for (int figure = 0; figure < 3; ++figure) {
        auto* chart = new QChart;
        chart->setTitle(U(kFigureTitles[figure]));
        chart->legend()->hide();
        chart->setMargins(QMargins(4, 2, 4, 2));
        auto* line = new QLineSeries(chart);
        chart->addSeries(line);
        auto* x = new QValueAxis(chart);
        // The x axis runs from minus the span's hours up to 0, which is the newest sample.
        x->setRange(-kSpanHours[span], 0);
        x->setLabelFormat("%.0f");
        x->setTitleText(U("小时前"));
        auto* y = new QValueAxis(chart);
        y->setLabelFormat("%.12g");
        // The labels' room is measured before the samples arrive: never cut them to "…".
        y->setTruncateLabels(false);
        x->setTruncateLabels(false);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        line->attachAxis(x);
        line->attachAxis(y);
        auto* view = new QChartView(chart, page);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(560, 190);
        page->layout()->addWidget(view);
        // The series and the y axis are kept so that fillSpan can replace the points and rescale
        // without searching the chart.
        series_[static_cast<size_t>(span)][static_cast<size_t>(figure)] = line;
        y_axes_[static_cast<size_t>(span)][static_cast<size_t>(figure)] = y;
    }
}

void ProgressChartWindow::showLog(const ProgressLog& log) {
    log_ = &log;
    for (const Span span : {Day, Month})
        if (series_[span][0] != nullptr) fillSpan(span);
}

void ProgressChartWindow::fillSpan(Span span) {
    // Hours before the latest minute; the month adds the hourly samples before the minutes of the day.
    const ProgressLog& log = *log_;
    // With no minute samples, the log's own minute is taken as now.
    const int64_t now = log.minutes.empty() ? log.minute : log.minutes.back().minute;
    std::vector<const ProgressSample*> samples;
    if (span == Month)
        for (const ProgressSample& h : log.hours) samples.push_back(&h);
    for (const ProgressSample& m : log.minutes) samples.push_back(&m);
    for (int figure = 0; figure < 3; ++figure) {
        QList<QPointF> points;
        // These start values matter only when there are no points: floored and ceiled they give 0
        // and 1, and the narrow branch then shows 0 to 4.
        double low = 0, high = 1;
        bool first = true;
        for (const ProgressSample* p : samples) {
            // A sample 90 minutes before now sits at -1.5. The next line skips any sample older
            // than the span.
            const double hours_ago = static_cast<double>(p->minute - now) / 60.0;
            if (hours_ago < -kSpanHours[span]) continue;
            const double v = Value(*p, figure);
            points.append(QPointF(hours_ago, v));
            low = first ? v : std::min(low, v);
            high = first ? v : std::max(high, v);
            first = false;
        }
        series_[static_cast<size_t>(span)][static_cast<size_t>(figure)]->replace(points);
        QValueAxis* y = y_axes_[static_cast<size_t>(span)][static_cast<size_t>(figure)];
        low = std::floor(low);
        high = std::ceil(high);
        // Example: values from 10.2 to 11.7 become 10 and 12. The gap of 2 is under 4, so
        // floor(11) minus 2 gives a range of 9 to 13, with a tick at each whole number.
        if (high - low < 4) {
            // A figure that hardly moved: whole steps of one around it, never below zero.
            low = std::max(0.0, std::floor((low + high) / 2) - 2);
            y->setRange(low, low + 4);
            y->setTickCount(5);
        } else {
            // Wider figures use the rounded range, which applyNiceNumbers widens to round tick
            // values.
            y->setRange(low, high);
            y->applyNiceNumbers();
        }
    }
}

}  // namespace mochuan
