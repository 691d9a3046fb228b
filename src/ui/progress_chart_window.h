// "进度图表": the character's level, experience and gold over the last 24 hours of game time and the last 30
// days, drawn from the game's progress log. It only reads the state.
#pragma once

#include <QFrame>
#include <array>

#include "core/game_state.h"

class QLineSeries;
class QValueAxis;
class QTabWidget;

namespace mochuan {

class ProgressChartWindow : public QFrame {
    Q_OBJECT
  public:
    enum Span { Day, Month };
    enum Figure { Level, Experience, Gold };

    explicit ProgressChartWindow(QWidget* owner);

    /// Draws the samples of `log` again.
    void showLog(const ProgressLog& log);

    /// The line of one figure over one span (the window tests read its points); null for the month until its
    /// tab is opened.
    QLineSeries* series(Span span, Figure figure) const {
        return series_[static_cast<size_t>(span)][static_cast<size_t>(figure)];
    }
    QTabWidget* tabs() const { return tabs_; }

  private:
    // Makes the three charts of `span` on its page.
    void buildSpan(Span span);
    // Draws the samples of the last log shown on the charts of `span`.
    void fillSpan(Span span);

    QTabWidget* tabs_;
    const ProgressLog* log_ = nullptr;
    std::array<std::array<QLineSeries*, 3>, 2> series_{};
    std::array<std::array<QValueAxis*, 3>, 2> y_axes_{};
};

}  // namespace mochuan
