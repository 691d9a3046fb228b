/*
 * Sets up a new character's state and starter backpack, saves it as a new game, and fills the
 * state shared by new and loaded games. NewGame runs SetUpNewCharacter, then SaveGame, and writes
 * the flag file only after that save succeeds. StartUp is a separate step that names the skills,
 * gives each a path, recomputes statistics and sets one monster.
 */
#include "core/new_game.h"

#include "core/kinds.h"
#include "core/stats.h"
#include "inventory/backpack.h"
#include "persist/save_file.h"
#include "shops/item_catalogue.h"
#include "world/equipment_generator.h"

namespace mochuan {

const char* const kEnhancementHelp =
    "强化说明：\n"
    "1、当装备等级≥35级时才可以强化。\n"
    "2、强化有一定的成功率；0-2级：35%，3-5级：12%，6-8级：3%"
    "。只有强化等级为3星、6星、9星时，强化失败不会降级，"
    "其他情况会掉级。\n"
    "3、不同部位的装备强化成长率不一样。\n"
    "4、不论强化成功还是失败都会消耗一颗强化石。\n"
    "5、强化完成后，右键可取出装备。\n"
    "6、放入幸运石可增加强化成功率。";

namespace {

// One starter stack: the backpack slot it goes in, the catalogue name BuildItemRecord builds it
// from, and the count stored beside it in beibao_count.
struct StarterStack {
    int slot;
    const char* name;
    float count;
};

// Slots 2 to 9; slot 0 takes the generated weapon and slot 1 is left as it was.
constexpr StarterStack kStarterStacks[] = {
    {2, "低级幸运石", 9}, {3, "中级幸运石", 9}, {4, "高级幸运石", 9},  {5, "低级强化石", 9},
    {6, "中级强化石", 9}, {7, "高级强化石", 9}, {8, "副本挑战卷", 10}, {9, "BOSS挑战卷", 10},
};

}  // namespace

void SetUpNewCharacter(GameState& s, Random& rng, uint8_t gongfa) {
    s.gongfa = gongfa;
    s.shengming_now = s.shengming_max = 100.0001f;
    s.jingyan_now = 0.000101f;
    s.jingyan_max = 100.001f;
    s.tili_now = s.tili_max = 100.0001f;
    s.dengji = 1.000101f;
    s.shengwang = 0.000101f;
    s.jinbi = 1000000;
    s.yuanbao = 5000;
    s.zhaojia = s.neili = s.tizhi = s.minjie = 5.000101f;

    s.beibao_last = 59;
    // With beibao_last at 59, slots 0 to 59 are unlocked (60 slots) and every later slot is
    // locked.
    for (int i = 0; i < kBackpackSlots; ++i) s.beibao_jiesuo[static_cast<size_t>(i)] = i <= s.beibao_last;

    // Each skill's level is zeroed before its maximum is derived, so every skill gets shulian_max
    // = 5 * (0 + 1) = 5.
    for (SkillRecord& skill : s.jineng) {
        skill.dengji = 0;
        skill.shulian_max = 5 * (skill.dengji + 1);
        skill.shulian = 0;
    }
    s.game_started = true;

    // The equipment generator makes its piece at the level of monster slot 0.
    s.guaiwu[0].dengji = 5 * s.dengji;
    // The monster level set just above is 5 × 1.000101 ≈ 5.0005. The generated name is then
    // replaced before the weapon goes into slot 0 as a single item.
    ItemRecord weapon = GenerateEquipment(s, rng, "武器", 7, 7);
    weapon.mingzi = "新手武器";
    s.beibao[0] = weapon;
    s.beibao_count[0] = 1;
    for (const StarterStack& st : kStarterStacks) {
        s.beibao[static_cast<size_t>(st.slot)] = BuildItemRecord(st.name);
        s.beibao_count[static_cast<size_t>(st.slot)] = st.count;
    }
    s.touch(dirty::kAll);
}

// A failed save returns at once and no flag file is written. The state has already been filled
// either way.
PersistResult NewGame(Game& game, uint8_t gongfa) {
    SetUpNewCharacter(game.state, game.rng(), gongfa);
    // The save exists from the first moment; the flag comes second so it never names a game that was not
    // saved.
    if (PersistResult saved = SaveGame(game); !saved) return saved;
    return WriteFlagFile(game.save_dir());
}

void StartUp(Game& game) {
    GameState& s = game.state;
    for (size_t i = 0; i < kSkillNames.size(); ++i) {
        s.jineng[i].mingzi = std::string(kSkillNames[i]);
        // Paths come in groups of four names: indices 0–3 get path 1, index 5 gets 5 / 4 + 1 = 2,
        // and so on.
        s.jineng[i].gongfa = static_cast<uint8_t>(i / 4 + 1);
    }
    RecomputeStats(s);
    s.guaiwu_count = 1;
    s.touch(dirty::kAll);
}

}  // namespace mochuan
