// The page 生产: the farm (田地), the mine (矿山) and the ranch (牧场), four plots each. A plot shows its
// picture, its countdown, its action button (开荒/种植, 开山/采矿, 开圈/饲养) and its harvest button
// (收获/收矿/出栏, or 加速 while it runs).
#pragma once

#include <QWidget>
#include <array>
#include <string_view>

#include "core/game_state.h"
#include "production/plots.h"

class QLabel;
class QPushButton;

namespace mochuan {

class ItemArt;

class ProductionPage : public QWidget {
    Q_OBJECT
  public:
    explicit ProductionPage(ItemArt& art, QWidget* parent = nullptr);

    /// The name of the picture control of plot i ("Img_tiandi(2)"), whose picture the view sets.
    static QString pictureControl(Producer p, int i);
    /// Shows the picture the game names for plot i (drawn when the file is missing).
    void showPicture(Producer p, int i, std::string_view game_path);

    QLabel* picture(Producer p, int i) const { return plot(p, i).picture; }
    QLabel* countdown(Producer p, int i) const { return plot(p, i).countdown; }
    QPushButton* actionButton(Producer p, int i) const { return plot(p, i).action; }
    QPushButton* harvestButton(Producer p, int i) const { return plot(p, i).harvest; }

  private:
    struct PlotWidgets {
        QLabel* picture = nullptr;
        QLabel* countdown = nullptr;
        QPushButton* action = nullptr;
        QPushButton* harvest = nullptr;
    };
    const PlotWidgets& plot(Producer p, int i) const {
        return plots_[static_cast<size_t>(p)][static_cast<size_t>(i)];
    }

    ItemArt& art_;
    std::array<std::array<PlotWidgets, kPlotCount>, kProducerCount> plots_{};
};

}  // namespace mochuan
