/*
 * Builds the shop page: one inner tab per shop described by Shops(), each with a grid of item
 * slots, a quantity box and a description label, all named for the game's view of the controls.
 * refresh redraws only the slot pictures, from the shop tables in the game session, and only when
 * the shops area is marked dirty. The slots, boxes and labels are kept per shop in arrays indexed
 * by the shop's number.
 */
#include "shop_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/control_table.h"
#include "core/item_catalogue.h"
#include "game_style.h"
#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

constexpr int kWareSide = 44;
constexpr int kWareColumns = 6;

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
        row->setContentsMargins(6, 6, 6, 6);
        row->setSpacing(10);

        // Left the wares with the quantity under them; right the description, as wide as the page allows.
        auto* left = new QVBoxLayout;
        left->setSpacing(6);
        auto* wares = new QGridLayout;
        wares->setSpacing(4);
        for (int k = 0; k < info.icons; ++k) {
            auto* slot = new ItemSlot(page, kWareSide);
            slot->setObjectName(U(ControlName(info.icon, k)));
            // Slots fill rows of six, so ware 7 goes to row 1, column 1.
            wares->addWidget(slot, k / kWareColumns, k % kWareColumns);
            icons_[at].push_back(slot);
        }
        // Every page's grid is six icons wide, so the boxes stand in the same place on each.
        for (int c = 0; c < kWareColumns; ++c) wares->setColumnMinimumWidth(c, kWareSide);
        left->addLayout(wares);
        auto* hint = new QLabel(U("输入数量，右键点击图标购买"), page);
        SetInk(hint, QColor(0x6a, 0x50, 0x30));
        boxes_[at] = new QLineEdit(U("0"), page);
        boxes_[at]->setObjectName(U(info.box));
        boxes_[at]->setFixedWidth(110);
        left->addWidget(hint);
        left->addWidget(boxes_[at]);
        left->addStretch();
        row->addLayout(left);

        auto* frame = new QGroupBox(U("物品描述"), page);
        frame->setMinimumWidth(150);
        auto* frame_layout = new QVBoxLayout(frame);
        descriptions_[at] = new QLabel(frame);
        descriptions_[at]->setObjectName(U(ControlName("Txt_shangdianmiaoshu", shop)));
        descriptions_[at]->setWordWrap(true);
        descriptions_[at]->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        descriptions_[at]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // An ignored horizontal size policy lets a long description wrap inside the box instead of
        // widening the page.
        descriptions_[at]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        descriptions_[at]->setMinimumHeight(70);
        SetBox(descriptions_[at], QColor(0xff, 0xfa, 0xf0), QColor(0xc8, 0xb0, 0x88));
        descriptions_[at]->setMargin(4);
        SetInk(descriptions_[at], QColor(0x2a, 0x1a, 0x08));
        frame_layout->addWidget(descriptions_[at]);
        frame_layout->addStretch();
        // Stretch factor 1 gives the description box the page's spare width.
        row->addWidget(frame, 1);
        tabs_->addTab(page, U(info.page));
    }
}

void ShopPage::refresh(const GameState& s, dirty::Areas areas) {
    // The boxes come from the game's view of the controls; the page draws the wares' pictures.
    if (!(areas & dirty::kShops)) return;
    // One device pixel ratio is used for every picture, so all of them are sharp on high-density
    // screens.
    const qreal dpr = devicePixelRatioF();
    for (int shop = 0; shop < kShopCount; ++shop) {
        const auto at = static_cast<size_t>(shop);
        // Shops()[at].table is a pointer to a member of the session and picks this shop's item
        // list.
        const std::vector<ItemRecord>& table = s.session.*Shops()[at].table;
        // Slots past the end of the table get an empty pixmap, so a shop with fewer wares than
        // slots shows blanks. Each picture is drawn from a record built from the ware's name
        // alone.
        for (size_t k = 0; k < icons_[at].size(); ++k) {
            const QPixmap picture = k < table.size() ? art_.item(BuildItemRecord(table[k].mingzi),
                                                                 QSize(kWareSide, kWareSide), dpr)
                                                     : QPixmap();
            icons_[at][k]->setPicture(picture);
        }
    }
}

}  // namespace mochuan
