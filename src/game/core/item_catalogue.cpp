/*
 * Builds fresh ItemRecords from catalogue rows, copying the row's fields and taking the
 * description from a per-id table filled on the first call. Fruits and books get text written
 * around their names, plants and materials get their heading plus RecipeLines, and an unknown name
 * yields a record with only mingzi set.
 */
#include "core/item_catalogue.h"

#include <array>
#include <string>

#include "core/recipes.h"

namespace mochuan {
namespace {

std::string Description(const ItemInfo& item) {
    switch (item.use.role) {
        case ItemRole::Fruit: {
            // The attribute is the name without its last two characters, 果实.
            std::string_view attribute = item.name;
            // Cuts the suffix's byte length, so 敏捷果实 leaves 敏捷; every Fruit row's name must end in
            // 果实, as the four do.
            attribute.remove_suffix(std::string_view("果实").size());
            std::string text = "江湖传说中的奇异果实，可遇而不可求，吃掉后增加1点";
            text.append(attribute).append("属性，请细嚼慢咽。右键使用。");
            return text;
        }
        case ItemRole::SkillBook: {
            std::string text = "阅读后，增加1点“";
            text.append(item.name).append("”技能熟练度。右键使用。熔炼可获得2000熔炼值。");
            return text;
        }
        case ItemRole::Plant:
        case ItemRole::EquipMaterial:
            // These rows hold only a heading ending in ：, which the recipe lines for the id
            // complete.
            return std::string(item.text) + RecipeLines(item.id);
        default:
            return std::string(item.text);
    }
}

}  // namespace

ItemRecord BuildItemRecord(ItemId id) {
    const ItemInfo& item = Item(id);
    ItemRecord r;
    r.mingzi = std::string(item.name);
    r.leixing = std::string(item.leixing);
    r.pinzhi = std::string(QualityWord(item.pinzhi));
    r.dengji = item.dengji;
    r.jiage = item.jiage;
    // Written once: drops, harvests and crafting build records by the thousand.
    static const std::array<std::string, kItemCount> kDescriptions = [] {
        std::array<std::string, kItemCount> texts;
        // Every index from 0 to kItemCount - 1 has a row here because the rows are checked at
        // compile time to sit at their ids.
        for (size_t i = 0; i < kItemCount; ++i) texts[i] = Description(Item(static_cast<ItemId>(i)));
        return texts;
    }();
    r.miaoshu = kDescriptions[static_cast<size_t>(id)];
    return r;
}

ItemRecord BuildItemRecord(std::string_view name) {
    if (const auto id = ItemIdOf(name)) return BuildItemRecord(*id);
    ItemRecord r;
    r.mingzi = std::string(name);
    return r;
}

}  // namespace mochuan
