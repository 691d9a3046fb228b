#include "item_cards.h"

#include <QWidget>
#include <algorithm>

#include "engine/game.h"
#include "item_art.h"
#include "item_card_window.h"
#include "screen_place.h"
#include "skill_card_window.h"
#include "skills/skills.h"

namespace mochuan {
namespace {

// Size of the pictures on the cards.
constexpr QSize kCardPicture(48, 48);
// Cards open a little below and to the right of the mouse, clear of the pointer.
constexpr QPoint kCardOffset(18, 18);

}  // namespace

ItemCards::ItemCards(const Game& game, ItemArt& art, QWidget* window)
    : game_(game),
      art_(art),
      window_(window),
      equip_(new ItemCardWindow(ItemCardWindow::Kind::Equipment, window)),
      compare_(new ItemCardWindow(ItemCardWindow::Kind::Comparison, window)),
      item_(new ItemCardWindow(ItemCardWindow::Kind::Item, window)),
      skill_(new SkillCardWindow(window)) {}

void ItemCards::hide() {
    equip_->hide();
    compare_->hide();
    item_->hide();
    skill_->hide();
    hovered_worn_ = -1;
    source_ = nullptr;
}

bool ItemCards::anyVisible() const {
    return equip_->isVisible() || compare_->isVisible() || item_->isVisible() || skill_->isVisible();
}

void ItemCards::followItems() {
    if (source_ != nullptr && *source_ != shows_) hide();
}

void ItemCards::showWorn(int slot, QPoint global) {
    // The game has seen the hover first (a worn piece keeps at most nine stars from then on).
    const ItemRecord& worn = game_.state.inventory.zhuangbei[static_cast<size_t>(slot)];
    if (worn.empty()) {
        hide();
        return;
    }
    if (hovered_worn_ == slot && equip_->isVisible()) return;
    equip_->fill(BuildEquipmentCard(worn, CardPlace::WornSlot, equip_->mainCaptions()),
                 art_.item(worn, kCardPicture, window_->devicePixelRatioF()));
    // Only the other item card gives way; a comparison card open beside it stays.
    item_->hide();
    equip_->showAt(global + kCardOffset);
    hovered_worn_ = slot;
    source_ = &worn;
    shows_ = worn;
}

void ItemCards::showReleased(const ItemRecord* released, CardPlace place, Qt::MouseButton button,
                             QPoint global) {
    const GameState& s = game_.state;
    if (button != Qt::LeftButton || released == nullptr || released->empty()) {
        hide();
        return;
    }
    const ItemRecord& item = *released;
    const qreal ratio = window_->devicePixelRatioF();
    const QPixmap picture = art_.item(item, kCardPicture, ratio);
    hovered_worn_ = -1;
    source_ = released;
    shows_ = item;
    if (!item.is_equipment) {
        equip_->hide();
        compare_->hide();
        item_->fill(BuildItemCard(item), picture);
        item_->showAt(global + kCardOffset);
        return;
    }
    item_->hide();
    compare_->hide();
    equip_->fill(BuildEquipmentCard(item, place, equip_->mainCaptions()), picture);
    const ItemRecord* worn = nullptr;
    for (size_t w = 0; w < kSavedEquipSlots && worn == nullptr && place == CardPlace::Backpack; ++w) {
        if (!s.inventory.zhuangbei[w].empty() && s.inventory.zhuangbei[w].leixing == item.leixing)
            worn = &s.inventory.zhuangbei[w];
    }
    if (worn == nullptr) {
        equip_->showAt(global + kCardOffset);
        return;
    }
    // The worn piece of the same kind sits directly to the left of the backpack piece's card; the pair
    // moves as one to stay on the screen.
    compare_->fill(BuildEquipmentCard(*worn, CardPlace::Comparison, compare_->mainCaptions()),
                   art_.item(*worn, kCardPicture, ratio));
    equip_->adjustSize();
    compare_->adjustSize();
    const QRect pair = KeptOnScreen(
        QRect(global + kCardOffset - QPoint(compare_->width(), 0),
              QSize(compare_->width() + equip_->width(), std::max(compare_->height(), equip_->height()))));
    compare_->showExactly(pair.topLeft());
    equip_->showExactly(pair.topLeft() + QPoint(compare_->width(), 0));
}

void ItemCards::showSkill(int i, QPoint global) {
    skill_->fill(BuildSkillCard(game_.state.skills, i),
                 art_.skill(i, kCardPicture, window_->devicePixelRatioF()));
    skill_->showAt(global + kCardOffset);
}

}  // namespace mochuan
