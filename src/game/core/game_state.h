// The whole game in parts: the saved game (character, inventory, skills, maps, cooldowns, plots,
// achievements, workbench) and beside it the parts of one run that are never saved (derived stats, fight,
// screen, session).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/battle_log.h"
#include "core/dialog.h"
#include "core/records.h"
#include "core/sample_queue.h"

namespace mochuan {

inline constexpr int kBackpackSlots = 120;
inline constexpr int kWarehouseSlots = 30;
inline constexpr int kEquipSlots = 10;
inline constexpr int kSavedEquipSlots = 8;  // 号令 and 徽章 hold nothing and are not saved
inline constexpr int kIdlePotionSlots = 4;
inline constexpr int kSkillCount = 16;
inline constexpr int kMapCount = 14;  // the rows of world/map_rows.h
inline constexpr int kMonsterSlots = 3;
inline constexpr int kPlotCount = 4;
inline constexpr int kAchievementLines = 10;
inline constexpr int kAchievementTiers = 25;
inline constexpr int kFillerCount = 71;
inline constexpr float kStackLimit = 99999.0f;

/// Areas of the window that a command or a tick changed; the window repaints only these and clears them.
namespace dirty {
/// A set of areas, one bit an area; 64 bits leave room for areas to come.
using Areas = uint64_t;
inline constexpr Areas kStats = Areas{1} << 0;      // character panel, currencies
inline constexpr Areas kBackpack = Areas{1} << 1;   // backpack slots and counts
inline constexpr Areas kWarehouse = Areas{1} << 2;  // warehouse slots
inline constexpr Areas kEquipment = Areas{1} << 3;  // worn equipment
inline constexpr Areas kIdlePotions = Areas{1} << 4;
inline constexpr Areas kMonsters = Areas{1} << 5;  // the monster displays of the battle frame
inline constexpr Areas kLog = Areas{1} << 6;       // battle log
inline constexpr Areas kDialog = Areas{1} << 7;
inline constexpr Areas kMaps = Areas{1} << 8;  // map buttons, current map, fight-mode captions
inline constexpr Areas kSkills = Areas{1} << 9;
inline constexpr Areas kAchievements = Areas{1} << 10;
inline constexpr Areas kProduction = Areas{1} << 11;
inline constexpr Areas kIdleSettings = Areas{1} << 12;   // the idle-settings window and the wave-size choice
inline constexpr Areas kWorkbench = Areas{1} << 13;      // the enhancement, smelting and crafting slots
inline constexpr Areas kShops = Areas{1} << 14;          // the shops' quantity and description boxes
inline constexpr Areas kEnhanceResult = Areas{1} << 15;  // the enhancement result label, blinking
inline constexpr Areas kTongji = Areas{1} << 16;         // the designers' window 统计
inline constexpr Areas kAll = ~Areas{0};
}  // namespace dirty

/// The designers' window Frm_tongji (统计) as state. Never saved; its calculators work on copies of the game.
struct TongjiPanel {
    std::string dengji_text = "1";       // T_dengji 人物等级
    std::string dengji2_text = "1";      // T_dengji2 怪物等级: the monster's and the equipment's level
    std::array<double, 13> character{};  // T_shengming … T_jianshang, each box an accumulator
    std::array<double, 13> monster{};    // T_shengming2 … T_jianshang2
    bool visible = false;                // the window is shown
};

/// What the battle frame shows for one monster slot (Lab_guaiwu, Img_guaiwu, Lab_guaiwu_now).
struct MonsterDisplay {
    std::string caption;  // name and level, e.g. "王书之(lv7)"; empty for an empty slot
    std::string picture;  // relative, with backslashes as the game names it: \pic\monster\尚武村\1.jpg
    int bar = 0;          // HP bar width, 980 = full
};

/// The idle-settings window Frm_guajishezhi as state. Never saved: every start has all boxes clear and
/// the threshold "80".
struct IdleSettings {
    bool shengming = false;   // Chk_shengming "当生命<" … "%时用生命药剂"
    bool gongjiyao = false;   // Chk_gongjiyao "使用攻击药剂"
    bool fangyuyao = false;   // Chk_fangyuyao "使用防御药剂"
    bool jingyanyao = false;  // Chk_jingyanyao "使用经验药剂"
    bool fuben = false;       // Chk_fuben "自动副本"
    bool boss = false;        // Chk_Boss "自动Boss"
    // By quality index 0..6: 0..3 sell (Chk_putong … Chk_tianci), 4..6 smelt (Chk_wanmei … Chk_shenhua).
    std::array<bool, 7> pinzhi{};
    std::string shengming_text = "80";  // Txt_shengming: at most two characters, a number or empty
    bool visible = false;               // the window is shown
};

/// Counts of the fights since this game object was made; not saved. The simulator's summary reads them.
struct FightTally {
    uint64_t victories = 0;
    uint64_t defeats = 0;
    uint64_t dungeon_victories = 0;  // dungeon waves won
    uint64_t boss_victories = 0;
    double jingyan = 0;                   // experience added by victories
    double jinbi = 0;                     // gold paid by victories
    std::array<uint64_t, 7> equipment{};  // pieces placed in the backpack, by quality index
    uint64_t stackables = 0;              // stackable units placed in the backpack
    uint64_t lost = 0;                    // drops lost to a full backpack
};

/// Offline play, opt-in: at the next start the game plays the time it was closed, up to a cap. Kept in the
/// settings file beside the save, never in the save.
struct OfflineOptions {
    bool enabled = false;  // Chk_lixian "离线挂机"
    int cap_hours = 12;    // the most hours one start plays
    bool operator==(const OfflineOptions&) const = default;
};

/// The least win chance of the automatic challenges, opt-in: 自动Boss and 自动副本 pass over a fight whose
/// estimated chance is below it. Kept beside the save with the offline options, never in save.sv.
struct WinChanceFloor {
    bool enabled = false;  // Chk_shenglv "胜率低于"
    int percent = 60;      // Txt_shenglv, 1..99, then "%时不自动挑战"
    bool operator==(const WinChanceFloor&) const = default;
};

/// The offline play that a start may play: what the side record of the save loaded at the start says of the
/// moment of that save. Not saved; set by the start, spent by offline play.
struct OfflineDue {
    int64_t seconds = 0;         // game time to play; 0 for none
    std::string ditu_mingcheng;  // the map idled on
    int wave_size = 1;           // 刷怪数量 1..3
    IdleSettings guaji_shezhi{};
};

/// One sample of the character's growth, taken each minute of game time.
struct ProgressSample {
    int64_t minute = 0;  // game minutes played with this character, across starts
    float dengji = 0;
    double jingyan = 0;  // experience won by victories, across starts
    double jinbi = 0;    // gold held
};

/// The character's growth over game time: the battle frame's figures and the chart 进度图表 read it. Not in
/// the save: a side file beside it keeps the samples.
struct ProgressLog {
    int64_t minute = 0;                   // game minutes played before the current one
    int seconds = 0;                      // seconds of the current minute
    double jingyan_before = 0;            // experience won before this game object began to count
    SampleQueue<ProgressSample> minutes;  // one a minute, the last 24 hours, oldest first
    SampleQueue<ProgressSample> hours;    // one an hour before that, up to 30 days, oldest first
};

/// A countdown of hours, minutes and seconds, as the game shows it.
struct Countdown {
    int16_t shi = 0;   // hours
    int16_t fen = 0;   // minutes
    int16_t miao = 0;  // seconds
    bool operator==(const Countdown&) const = default;
};

/// The character: path, level, the bars, the currencies and the primaries (with the worn pieces' primary
/// bonuses).
struct Character {
    uint8_t gongfa = 0;
    float dengji = 0;
    float jingyan_now = 0;
    float jingyan_max = 0;
    float shengming_now = 0;
    float shengming_max = 0;
    float tili_now = 0;
    float tili_max = 0;
    float shengwang = 0;
    float jinbi = 0;
    float yuanbao = 0;
    float zhaojia = 0;
    float neili = 0;
    float tizhi = 0;
    float minjie = 0;
    float ronglianzhi = 0;
};

/// The statistics the character and its worn pieces give: never saved, always recomputed.
struct DerivedStats {
    float pugong = 0;
    float waigong = 0;
    float neigong = 0;
    float mingzhong = 0;
    float baoji = 0;
    float baoshang = 0;
    float pufang = 0;
    float waifang = 0;
    float neifang = 0;
    float shanbi = 0;
    float kangbao = 0;
    float jianshang = 0;
};

/// What the character carries: the backpack, the warehouse, the worn pieces and the idle potion slots.
struct Inventory {
    std::array<ItemRecord, kBackpackSlots> beibao{};
    std::array<float, kBackpackSlots> beibao_count{};
    std::array<bool, kBackpackSlots> beibao_jiesuo{};
    uint8_t beibao_last = 0;
    std::array<ItemRecord, kWarehouseSlots> cangku{};
    std::array<float, kWarehouseSlots> cangku_count{};
    std::array<ItemRecord, kEquipSlots> zhuangbei{};
    std::array<ItemRecord, kIdlePotionSlots> guajiyao{};  // 0 HP, 1 attack, 2 defence, 3 experience
    std::array<float, kIdlePotionSlots> guajiyao_count{};
};

// What clearing leaves in a slot's count: the game's own fractions, carried by the save file.
inline constexpr float kClearedBackpackCount = 0.0000101f;
inline constexpr float kClearedWarehouseCount = 0.00000101f;

/// The empty form of each kind of slot: what clearing it leaves, and what a load starts each saved slot
/// from. An empty equipment slot says it holds equipment.
inline void EmptyBackpackSlot(Inventory& inv, size_t i) {
    inv.beibao[i] = ItemRecord{};
    inv.beibao_count[i] = kClearedBackpackCount;
}
inline void EmptyWarehouseSlot(Inventory& inv, size_t i) {
    inv.cangku[i] = ItemRecord{};
    inv.cangku_count[i] = kClearedWarehouseCount;
}
inline void EmptyEquipmentSlot(Inventory& inv, size_t i) {
    inv.zhuangbei[i] = ItemRecord{};
    inv.zhuangbei[i].is_equipment = true;
}
inline void EmptyIdlePotionSlot(Inventory& inv, size_t k) {
    inv.guajiyao_count[k] = 0;
    inv.guajiyao[k] = ItemRecord{};
}

/// The skills learnt, by book.
struct Skills {
    std::array<SkillRecord, kSkillCount> jineng{};
};

/// The maps opened.
struct World {
    std::array<bool, kMapCount> ditu_jiesuo{};  // by map row; unused for a map open from the start
};

/// The waits before the next dungeon run and the next boss challenge.
struct Cooldowns {
    Countdown fuben{};
    Countdown boss{};
};

inline constexpr int kProducerCount = 3;  // farm, mine, ranch

/// One plot of a producer. `opened` is in the save; the rest in the side record beside it.
struct Plot {
    bool opened = false;    // tiandi_kaihuang, kuangshan_kaishan, siyang_kaiquan
    int16_t zhuangtai = 0;  // a product waits (True = -1)
    Countdown countdown{};
    bool jiasu = false;  // the harvest button reads "加速"
};

/// Every plot: farm, mine and ranch, four each.
using Plots = std::array<std::array<Plot, kPlotCount>, kProducerCount>;

/// Achievements: lines k = 1..10, tiers t = 1..25 (index 0 unused), and the counts they are judged by.
struct Achievements {
    std::array<int16_t, kAchievementLines + 1> chengjiu_jieduan{};
    std::array<std::array<bool, kAchievementTiers + 1>, kAchievementLines + 1> chengjiu_lingqu{};
    std::array<std::array<bool, kAchievementTiers + 1>, kAchievementLines + 1> chengjiu_dacheng{};
    float shengli_cishu = 0;
    float boss_cishu = 0;
    float fuben_cishu = 0;
    float qianghua_chenggong_cishu = 0;
    float qianghua_shibai_cishu = 0;
    float ronglian_cishu = 0;
    float zhizhuang_cishu = 0;
    float zhiyao_cishu = 0;
    float shengwang_leiji = 0;
};

/// The working slots of enhancement, smelting and crafting.
struct Workbench {
    ItemRecord qianghua_zhuangbei{};
    ItemRecord xingyunshi{};
    float xingyunshi_count = 0;
    ItemRecord ronglian_wupin{};
    std::array<ItemRecord, 3> zhiyao{};
    std::array<float, 3> zhiyao_count{};
    ItemRecord chengyao{};
    float chengyao_count = 0;
    std::array<ItemRecord, 3> zhizhuang{};
    std::array<float, 3> zhizhuang_count{};
    ItemRecord chengzhuang{};
};

/// Everything a restart restores: what save.sv holds and what its side record keeps beside it. A load builds
/// a fresh one.
struct SavedGame {
    Character character{};
    Inventory inventory{};
    Skills skills{};
    World world{};
    Cooldowns cooldowns{};
    Plots plots{};
    Achievements achievements{};
    Workbench workbench{};
    OfflineOptions offline{};
    WinChanceFloor shenglv_xiaxian{};
    ProgressLog progress{};
    std::array<float, kFillerCount> filler{};  // the save file's filler values
};

/// The fight: the monsters, the map idled on and the skills in play. Not saved: every start begins with no
/// map, idling off, one monster a wave.
struct Fight {
    std::array<MonsterRecord, kMonsterSlots> guaiwu{};
    uint8_t guaiwu_count = 1;
    uint8_t log_ticks = 0;
    uint8_t fuben_boshu = 0;
    bool chiyao_lengque = false;
    int16_t chiyao_ticks = 0;
    int16_t chiyao_slot = 0;     // Line_chiyao is drawn under this backpack slot while the cooldown runs
    std::string ditu_mingcheng;  // the current map's name; empty until the player picks one
    bool guaji_zhong = false;  // idle fighting is on: Cmd_kaishiguaji reads "停止挂机", else "开始挂机"
    uint8_t shuaguai = 0;      // the selected Opt_shuaguai(0..2): monsters a wave - 1
    bool fuben_ready = true;  // Cmd_jinrufuben shows its idle caption "进入副本" (no countdown shown)
    bool boss_ready = true;   // Cmd_tiaozhanBoss shows its idle caption "挑战BOSS"
    std::array<SkillRecord, 2> zhandoujineng{};
    SkillRecord current_skill{};
};

/// What the window's widgets hold beyond the game: selections, menus, boxes, labels, the log and the message
/// window. Not saved.
struct Screen {
    int16_t beibao_selected = 0;
    ItemRecord swap_item{};
    // The backpack's item menu Fram_youjian and the warehouse's take-out buttons Cmd_quchu/Cmd_quxiao2, with
    // what the selected slot held when they opened: an action on a slot that changed since only closes them.
    bool youjian_visible = false;
    ItemRecord youjian_item{};
    bool quchu_visible = false;
    ItemRecord quchu_item{};
    int8_t jineng_card = -1;  // the skill the card Frm_jineng describes; -1 when the game hid it
    std::array<MonsterDisplay, kMonsterSlots> guaiwu_display{};
    BattleLog battle_log;  // txt_zhandou
    IdleSettings guaji_shezhi{};
    TongjiPanel tongji{};
    // The quantity boxes Txt_jinbibuy, Txt_shengwangbuy, Txt_yuanbaobuy and the description boxes
    // Txt_shangdianmiaoshu(0..2) of the gold, reputation and ingot shops.
    std::array<std::string, 3> shop_quantity{"0", "0", "0"};
    std::array<std::string, 3> shop_description{
        "左键点击图标\r\n查看描述\r\n", "左键点击图标\r\n查看描述\r\n", "左键点击图标\r\n查看描述\r\n"};
    // Label1(45) shows its design text "0星" until a piece is placed, and nothing once one is taken back.
    bool qianghua_xing_kong = false;
    // Label1(41): the last attempt's result ("强化成功" or "强化失败"), shown while Tim_qianghua blinks it.
    std::string qianghua_jieguo;
    bool qianghua_jieguo_visible = false;
    uint8_t blink_ticks = 0;        // ticks of the blink so far; a new attempt goes on counting
    bool blink_on = false;          // toggled by every tick
    std::string zhiyao_text = "0";  // Txt_zhiyao: how many potions 制作药剂 makes
    DialogState dialog{};           // the message window
};

/// The run's bookkeeping. Not saved.
struct Session {
    bool game_started = false;
    bool cundang_zhong = false;  // a save is being written
    bool dudang_zhong = false;   // a save is being read
    int16_t autosave_ticks = 0;
    std::string persist_error;    // the latest failed autosave or backup, also noted in the battle log
    bool exit_requested = false;  // 退出 was chosen: the window closes (and saves) next
    // Notices for a player away from the window.
    bool beibao_full_noticed = false;          // this stretch of a full backpack has been told
    std::vector<std::string> pending_notices;  // told in the log, not yet shown on the desktop
    // The shops' goods, rebuilt at every start.
    std::vector<ItemRecord> jinbi_shangdian;
    std::vector<ItemRecord> shengwang_shangdian;
    std::vector<ItemRecord> yuanbao_shangdian;
    FightTally tally{};
    OfflineDue offline_due{};
    // The save of a newer version's side record that could not be kept aside: saves leave that record be.
    uint64_t unkept_newer_record = 0;
    // The win chance last told in the battle log as below the floor, boss then dungeon; -1 for none.
    std::array<int, 2> shenglv_told{-1, -1};
};

/// Every variable of the game: the saved parts, and beside them the parts of this run that are never saved.
/// Values start at zero/empty/false; a new game or a load fills them.
struct GameState : SavedGame {
    DerivedStats stats{};
    Fight fight{};
    Screen screen{};
    Session session{};

    /// Areas changed since the window last repainted (see `dirty`).
    dirty::Areas dirty_flags = dirty::kAll;
    void touch(dirty::Areas areas) { dirty_flags |= areas; }
};

/// The areas changed since the last call, and clears them: the window repaints these.
inline dirty::Areas TakeDirtyAreas(GameState& s) {
    return std::exchange(s.dirty_flags, dirty::Areas{0});
}

}  // namespace mochuan
