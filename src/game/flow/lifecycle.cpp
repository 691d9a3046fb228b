/*
 * Runs the game's lifecycle: a new character, a load, a continued start, and saving, loading and
 * closing by hand. Each start ends in `StartUp`. `LoadGameFrom` reads save.sv or another file,
 * rebuilds what the save does not keep, and applies the side record that matches the save's
 * fingerprint. Without a matching record it restores the offline options and win-chance floor
 * taken before the read. `ContinueGame` adds the flag file and the offline time due. The by-hand
 * menus refuse while a save or load runs and report in the dialog or the battle log.
 */
#include "flow/lifecycle.h"

#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "core/stats.h"
#include "crafting/working_slots.h"
#include "flow/offline_play.h"
#include "flow/save_flow.h"
#include "idle/entry_actions.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"
#include "inventory/warehouse.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "production/plots.h"
#include "progress/progress_log.h"
#include "shops/shops.h"
#include "world/equipment_generator.h"
#include "world/fight_switch.h"
#include "world/maps.h"

namespace mochuan {

namespace {

// One starter stack: the backpack slot, the item built into it and its count.
struct StarterStack {
    int slot;
    ItemId item;
    float count;
};

using enum ItemId;
// These fill slots 2 to 9. Slot 0 gets the generated weapon, and this code never writes slot 1.
constexpr StarterStack kStarterStacks[] = {
    {2, DijiXingyunshi, 9},     {3, ZhongjiXingyunshi, 9},  {4, GaojiXingyunshi, 9},
    {5, DijiQianghuashi, 9},    {6, ZhongjiQianghuashi, 9}, {7, GaojiQianghuashi, 9},
    {8, FubenTiaozhanjuan, 10}, {9, BossTiaozhanjuan, 10},
};

}  // namespace

void SetUpNewCharacter(GameState& s, Random& rng, uint8_t gongfa) {
    s.character.gongfa = gongfa;
    s.character.shengming_now = s.character.shengming_max = 100.0001f;
    s.character.jingyan_now = 0.000101f;
    s.character.jingyan_max = 100.001f;
    s.character.tili_now = s.character.tili_max = 100.0001f;
    s.character.dengji = 1.000101f;
    s.character.shengwang = 0.000101f;
    s.character.jinbi = 1000000;
    s.character.yuanbao = 5000;
    s.character.zhaojia = s.character.neili = s.character.tizhi = s.character.minjie = 5.000101f;

    // With `beibao_last` at 59, the loop unlocks slots 0 to 59 and locks every slot above.
    s.inventory.beibao_last = 59;
    for (int i = 0; i < kBackpackSlots; ++i)
        s.inventory.beibao_jiesuo[static_cast<size_t>(i)] = i <= s.inventory.beibao_last;

    for (SkillRecord& skill : s.skills.jineng) {
        skill.dengji = 0;
        // At level 0 this gives each skill a `shulian_max` of 5.
        skill.shulian_max = 5 * (skill.dengji + 1);
        skill.shulian = 0;
    }
    s.session.game_started = true;

    // The equipment generator makes its piece at the level of monster slot 0.
    s.fight.guaiwu[0].dengji = 5 * s.character.dengji;
    ItemRecord weapon = GenerateEquipment(s.fight, rng, "武器", 7, 7);
    weapon.mingzi = "新手武器";
    s.inventory.beibao[0] = weapon;
    s.inventory.beibao_count[0] = 1;
    for (const StarterStack& st : kStarterStacks) {
        s.inventory.beibao[static_cast<size_t>(st.slot)] = BuildItemRecord(st.item);
        s.inventory.beibao_count[static_cast<size_t>(st.slot)] = st.count;
    }
    // Marks every part dirty, so the whole screen repaints from the new character.
    s.touch(dirty::kAll);
}

void StartUp(Game& game) {
    GameState& s = game.state;
    for (size_t i = 0; i < kSkillNames.size(); ++i) {
        s.skills.jineng[i].mingzi = std::string(kSkillNames[i]);
        // Four skills per path: skills 0 to 3 get path 1, skills 4 to 7 get path 2, and so on.
        s.skills.jineng[i].gongfa = static_cast<uint8_t>(i / 4 + 1);
    }
    BuildShops(s);
    RecomputeStats(s);
    s.fight.shuaguai = 0;  // Opt_shuaguai(0): one monster a wave
    s.fight.guaiwu_count = 1;
    s.touch(dirty::kAll);
}

void RebuildAfterLoad(Game& game) {
    EmptyWorkingSlots(game.state);
    CloseItemMenu(game.state);
    CloseTakeOut(game.state);
    RestartCooldownCountdowns(game);
    UnlockBackpackSlots(game.state);
    ShowUnlockedMaps(game.state);
    SetAllPlotsIdle(game);
    LeaveEveryFight(game);
}

PersistResult NewGame(Game& game, uint8_t gongfa) {
    SetUpNewCharacter(game.state, game.rng(), gongfa);
    AdoptProgress(game.state, std::nullopt);
    // The save exists from the first moment; the flag comes second so it never names a game that was not
    // saved.
    PersistResult result = SaveGame(game);
    if (result) result = WriteFlagFile(game.save_dir());
    StartUp(game);
    return result;
}

PersistResult LoadGameFrom(Game& game, const std::filesystem::path& path, std::optional<SideRecord>* record) {
    // Taken before the read because `ReadSaveFile` replaces the state; they are put back only when
    // no side record is found.
    const OfflineOptions offline = game.state.offline;
    const WinChanceFloor floor = game.state.shenglv_xiaxian;
    const PersistResult read = ReadSaveFile(game, path);
    // A failed read returns before any rebuild, so the game stays as it was.
    if (!read) return read;
    RebuildAfterLoad(game);
    // What the save left beside it: working slots, plots, offline options and progress samples.
    std::optional<SideRecord> side;
    // A missing file has no fingerprint to match a record against, so no record is looked for.
    if (!read.file_missing) side = FindSideRecord(game, path, read.fingerprint);
    if (side) {
        ApplySideRecord(game, *side);
    } else {
        // A save without its record leaves the player's choices as they were.
        game.state.offline = offline;
        game.state.shenglv_xiaxian = floor;
        AdoptProgress(game.state, std::nullopt);
    }
    StartUp(game);
    if (record != nullptr) *record = std::move(side);
    return read;
}

PersistResult LoadGame(Game& game) {
    return LoadGameFrom(game, SaveFilePath(game));
}

PersistResult ContinueGame(Game& game, std::optional<SideRecord>* record) {
    // The flag is read before the load, so the check after it can tell a save that loaded without
    // its flag.
    game.state.session.game_started = ReadFlagFile(game.save_dir());
    std::optional<SideRecord> side;
    const PersistResult loaded = LoadGameFrom(game, SaveFilePath(game), &side);
    // A save that loads is a character, even when a crash took the flag written after it: write it again.
    if (loaded && !loaded.file_missing && !game.state.session.game_started && WriteFlagFile(game.save_dir()))
        game.state.session.game_started = true;
    // Cleared on every start, so only a record found by this load can set offline time.
    game.state.session.offline_due = {};
    if (loaded && side) {
        const int64_t seconds =
            OfflineSecondsDue(side->offline, loaded.fingerprint, game.settings.wall_clock());
        if (seconds > 0)
            game.state.session.offline_due = {seconds, side->offline.ditu_mingcheng, side->offline.wave_size,
                                              side->offline.guaji_shezhi};
    }
    if (record != nullptr) *record = std::move(side);
    return loaded;
}

void SaveByHand(Game& game) {
    if (SaveOrLoadInProgress(game.state.session)) {
        ShowMessage(game.state, kBusyMessage);
        return;
    }
    if (const PersistResult r = SaveGame(game); !r) {
        ShowMessage(game.state, r.error);
    } else {
        NoteToPlayer(game.state, "已存档");
    }
}

void LoadByHand(Game& game) {
    if (SaveOrLoadInProgress(game.state.session)) {
        ShowMessage(game.state, kBusyMessage);
        return;
    }
    std::optional<SideRecord> side;
    const PersistResult r = LoadGameFrom(game, SaveFilePath(game), &side);
    if (!r) {
        ShowMessage(game.state, r.error);
    } else if (r.file_missing) {
        ShowMessage(game.state, "找不到存档文件 save/save.sv");
    } else {
        std::string note = "已读档：回到上次存档时的游戏";
        if (side) {
            const int64_t ago = game.settings.wall_clock() - side->offline.saved_at;
            // A negative gap, from a clock set back since the save, leaves the time out of the
            // note.
            if (ago >= 0) note += "（" + DurationText(ago) + "前）";
        }
        NoteToPlayer(game.state, note);
    }
}

PersistResult CloseGame(Game& game) {
    // Cleared first, so a refused close does not leave the request standing.
    game.state.session.exit_requested = false;  // this is the answer to 退出
    if (SaveOrLoadInProgress(game.state.session)) {
        ShowMessage(game.state, kBusyMessage);
        return PersistResult::Fail(kBusyMessage);
    }
    // The working slots keep what they hold: the side record saves them with the game.
    return SaveGame(game);
}

void ExitGame(Game& game) {
    if (SaveOrLoadInProgress(game.state.session)) {
        ShowMessage(game.state, kBusyMessage);
        return;
    }
    game.state.session.exit_requested = true;
    // Repaints the dialog part so the window notices the request.
    game.state.touch(dirty::kDialog);
}

}  // namespace mochuan
