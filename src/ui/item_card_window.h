// The item cards: Frm_shuxing (equipment), Frm_shuxing_duibi (the worn piece beside it, headed "已装备")
// and Frm_shuxing2 (every other item). Small borderless windows shown near the mouse.
#pragma once

#include <QFrame>
#include <array>

#include "inventory/item_card.h"

class QLabel;
class QGridLayout;

namespace mochuan {

/// Gives `card`, once its labels are made, the look every card shares: a dark rounded frame, light texts,
/// quieter "caption" labels and a red "header".
void StyleCard(QFrame* card);

/// Where a card of `size` goes so that its top-left corner is at `global` yet all of it stays on the screen.
QPoint CardPlaceOnScreen(QPoint global, QSize size);

class ItemCardWindow : public QFrame {
    Q_OBJECT
  public:
    enum class Kind { Equipment, Comparison, Item };
    ItemCardWindow(Kind kind, QWidget* owner);

    /// Fills the card from `view`; what the view leaves unset keeps its previous text.
    void fill(const ItemCardView& view, const QPixmap& picture);
    /// Shows the card with its top-left corner at `global`, kept on the screen.
    void showAt(QPoint global);
    /// Shows the card with its top-left corner exactly at `global`.
    void showExactly(QPoint global);

    /// The main-stat captions the card shows now (a kind without main stats keeps them).
    [[nodiscard]] std::array<std::string, 3> mainCaptions() const;
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QColor nameColour() const;
    /// Every text of the card, top to bottom (tests read it).
    [[nodiscard]] QStringList texts() const;

  protected:
    void enterEvent(QEnterEvent*) override;

  private:
    QLabel* addLabel(const QString& object_name);

    Kind kind_;
    QLabel* picture_ = nullptr;
    QLabel* mingzi_ = nullptr;
    QLabel* leixing_ = nullptr;
    QLabel* pinzhi_ = nullptr;
    QLabel* qianghua_ = nullptr;
    std::array<QLabel*, 3> main_name_{};
    std::array<QLabel*, 3> main_value_{};
    std::array<QLabel*, kCardExtraRows> extra_name_{};
    std::array<QLabel*, kCardExtraRows> extra_value_{};
    QLabel* dengji_ = nullptr;
    QLabel* jiage_ = nullptr;
    QLabel* miaoshu_ = nullptr;
    QColor colour_ = Qt::white;
};

}  // namespace mochuan
