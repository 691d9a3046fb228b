#include "world/maps.h"

#include "core/items.h"
#include "engine/game.h"
#include "world/fight_mode.h"

namespace mochuan {

constexpr std::array<MapInfo, kMapCount> kMaps = {{
    {"尚武村", "Cmd_shangwucun", 1, 1, 9, 9, 10, "",
     "新手装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）"},
    {"神龙教", "Cmd_shenlongjiao", 10, 10, 19, 19, 20, "请先打败尚武村BOSS！",
     "勇士装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）"},
    {"恒山派", "Cmd_hengshanpaibei", 20, 20, 29, 29, 30, "请先打败神龙教BOSS！",
     "无欲装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）"},
    {"崆峒派", "Cmd_kongtongpai", 30, 30, 39, 39, 40, "请先打败恒山派BOSS！",
     "崆峒装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）"},
    {"明教", "Cmd_mingjiao", 40, 40, 49, 49, 50, "请先打败崆峒派BOSS！",
     "圣火装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）"},
    {"逍遥派", "Cmd_xiaoyaopai", 50, 50, 59, 59, 60, "请先打败明教BOSS！",
     "逍遥装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"青城派", "Cmd_qingchengpai", 60, 60, 69, 69, 70, "请先打败逍遥派BOSS！",
     "青城装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"衡山派", "Cmd_hengshanpainan", 70, 70, 79, 79, 80, "请先打败青城派BOSS！",
     "衡山装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"一品堂", "Cmd_yipintang", 80, 80, 89, 89, 90, "请先打败衡山派BOSS！",
     "西夏装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"华山派", "Cmd_huashanpai", 90, 90, 99, 99, 100, "请先打败一品堂BOSS！",
     "西岳装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"峨眉派", "Cmd_emeipai", 100, 100, 109, 109, 110, "请先打败华山派BOSS！",
     "峨眉装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"武当派", "Cmd_wudangpai", 110, 110, 119, 119, 120, "请先打败峨眉派BOSS！",
     "武当装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"丐帮", "Cmd_gaibang", 120, 120, 129, 129, 130, "请先打败武当派BOSS！",
     "八袋装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本、BOSS）、防"
     "御药剂（BOSS）、"
     "经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS）"},
    {"少林派", "Cmd_shaolinpai", 130, 130, 139, 139, 140, "请先打败丐帮BOSS！",
     "佛缘装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、技能书（副本）、攻击药剂（"
     "副本、BOSS）、"
     "防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（BOSS）、内力果实（BOSS"
     "）"},
}};

int FindMap(std::string_view name) {
    for (size_t k = 0; k < kMaps.size(); ++k) {
        if (SameName(kMaps[k].name, name)) return static_cast<int>(k);
    }
    return -1;
}

const MapInfo* CurrentMap(const Fight& fight) {
    if (fight.ditu_mingcheng.empty()) return nullptr;
    const auto k = MapIndex(fight.ditu_mingcheng);
    return k ? &kMaps[static_cast<size_t>(*k)] : nullptr;
}

bool MapButtonVisible(const World& world, int k) {
    if (k == 0) return true;
    return k > 0 && k < kMapCount && world.ditu_jiesuo[static_cast<size_t>(k)];
}

bool MapButtonChosen(const Fight& fight, int k) {
    return k >= 0 && k < kMapCount && !fight.ditu_mingcheng.empty() &&
           kMaps[static_cast<size_t>(k)].name == fight.ditu_mingcheng;
}

std::string DropListCaption(const GameState& s) {
    std::string caption = "物品掉落：";
    if (const MapInfo* m = CurrentMap(s.fight)) {
        caption += '\n';
        caption += m->drop_list;
    }
    return caption;
}

void SelectMap(Game& game, int k) {
    if (SpecialFightRunning(game)) return;
    if (k < 0 || k >= kMapCount) return;
    GameState& s = game.state;
    const MapInfo& map = kMaps[static_cast<size_t>(k)];
    if (k >= 1 && !s.world.ditu_jiesuo[static_cast<size_t>(k)]) {
        ShowMessage(s, std::string(map.unlock_message));
        return;
    }
    if (s.fight.ditu_mingcheng == map.name) return;
    s.fight.ditu_mingcheng = std::string(map.name);
    s.touch(dirty::kMaps);
}

void UnlockNextMap(GameState& s, int k) {
    if (k < 0 || k + 1 >= kMapCount) return;
    s.world.ditu_jiesuo[static_cast<size_t>(k + 1)] = true;
    s.touch(dirty::kMaps);
}

void ShowUnlockedMaps(GameState& s) {
    s.touch(dirty::kMaps);
}

}  // namespace mochuan
