/*
 * Chooses an item's picture path from its equipment flag, kind word, name and level: equipment by
 * level band, stack kinds by item name, skill books by skill index, and anything else gets an
 * empty path.
 */
#include "core/item_picture.h"

#include <algorithm>

#include "core/kinds.h"

namespace mochuan {

std::string ItemPicturePath(bool is_equipment, std::string_view leixing, std::string_view mingzi,
                            uint8_t dengji) {
    const std::string kind(leixing);
    if (is_equipment && EquipKindFromWord(leixing)) {
        // Levels 0..9 share band 1, and higher levels round down to tens, so 37 gives 30.jpg and
        // 100 gives 100.jpg.
        const int band = dengji <= 9 ? 1 : 10 * (dengji / 10);
        return "\\pic\\item\\" + kind + "\\" + std::to_string(band) + ".jpg";
    }
    if (!is_equipment &&
        std::find(kStackKindWords.begin(), kStackKindWords.end(), leixing) != kStackKindWords.end()) {
        return "\\pic\\item\\" + kind + "\\" + std::string(mingzi) + ".jpg";
    }
    if (leixing == kSkillBookKind) {
        if (auto k = SkillIndex(mingzi)) return SkillPicturePath(*k);
    }
    return {};
}

std::string SkillPicturePath(int index) {
    return "\\pic\\jineng\\" + std::to_string(index) + ".jpg";
}

}  // namespace mochuan
