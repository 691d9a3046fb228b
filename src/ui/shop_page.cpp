#include "shop_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/control_table.h"
#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"
#include "shops/item_catalogue.h"

namespace mochuan {
namespace {

constexpr int kSide = 44;
constexpr int kColumns = 6;

}  // namespace

ShopPage::ShopPage(ItemArt& art, QWidget* parent) : QWidget(parent), art_(art) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab4");
    outer->addWidget(tabs_);

    for (int shop = 0; shop < kShopCount; ++shop) {
        const auto at = static_cast<size_t>(shop);
        const ShopInfo& info = Shops()[at];
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(12);

        auto* wares = new QGridLayout;
        wares->setSpacing(4);
        for (int k = 0; k < info.icons; ++k) {
            auto* slot = new ItemSlot(page, kSide);
            slot->setObjectName(U(ControlName(info.icon, k)));
            wares->addWidget(slot, k / kColumns, k % kColumns);
            icons_[at].push_back(slot);
        }
        wares->setRowStretch(wares->rowCount(), 1);
        row->addLayout(wares);

        auto* side = new QVBoxLayout;
        side->setSpacing(4);
        auto* hint = new QLabel(U("输入数量，右键点击图标购买"), page);
        hint->setStyleSheet("QLabel { color: #6a5030; }");
        hint->setWordWrap(true);
        boxes_[at] = new QLineEdit(U("0"), page);
        boxes_[at]->setObjectName(U(info.box));
        boxes_[at]->setMaximumWidth(120);
        auto* frame = new QGroupBox(U("物品描述"), page);
        auto* frame_layout = new QVBoxLayout(frame);
        descriptions_[at] = new QLabel(frame);
        descriptions_[at]->setObjectName(U(ControlName("Txt_shangdianmiaoshu", shop)));
        descriptions_[at]->setWordWrap(true);
        descriptions_[at]->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        descriptions_[at]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        descriptions_[at]->setMinimumHeight(60);
        descriptions_[at]->setStyleSheet(
            "QLabel { background: #fffaf0; border: 1px solid #c8b088; padding: 3px; color: #2a1a08; }");
        frame_layout->addWidget(descriptions_[at]);
        side->addWidget(hint);
        side->addWidget(boxes_[at]);
        side->addWidget(frame, 1);
        row->addLayout(side, 1);
        tabs_->addTab(page, U(info.page));
    }
}

void ShopPage::refresh(const GameState& s, uint32_t areas) {
    // The boxes come from the game's view of the controls; the page draws the wares' pictures.
    if (!(areas & dirty::kShops)) return;
    const qreal dpr = devicePixelRatioF();
    for (int shop = 0; shop < kShopCount; ++shop) {
        const auto at = static_cast<size_t>(shop);
        const std::vector<ItemRecord>& table = s.*Shops()[at].table;
        for (size_t k = 0; k < icons_[at].size(); ++k) {
            const QPixmap picture =
                k < table.size() ? art_.item(BuildItemRecord(table[k].mingzi), QSize(kSide, kSide), dpr)
                                 : QPixmap();
            icons_[at][k]->setPicture(picture);
        }
    }
}

}  // namespace mochuan
