// Idle play: the start/stop button, the wave size, the idle settings and the HP-potion/challenge timer.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/game_state.h"

namespace mochuan {

class Game;

/// The idle button's caption: "停止挂机" while idle fighting is on, "开始挂机" otherwise.
std::string_view IdleButtonCaption(const Fight& fight);

/// The click on the idle button. Without a map: "请先选择一个地图！". While on: stops every battle timer,
/// resets the dungeon wave and the log counter, empties the monster slots. While off: starts normal
/// fighting with the chosen number of monsters a wave; the first tick builds the wave.
void ToggleIdle(Game& game);

/// Selects the "刷怪数量" option n (1..3); it takes effect when idling next starts. False for another n.
bool SetWaveSize(Game& game, int n);

/// The check boxes of the idle-settings window.
enum class IdleCheck : uint8_t {
    Shengming,
    Gongjiyao,
    Fangyuyao,
    Jingyanyao,
    Fuben,
    Boss,
    Putong,
    Youxiu,
    Jingliang,
    Tianci,
    Wanmei,
    Chuanshuo,
    Shenhua
};

struct IdleCheckInfo {
    IdleCheck id;
    std::string_view control;  // the box's name in the window
    std::string_view caption;  // what the player reads beside it
};

inline constexpr std::array<IdleCheckInfo, 13> kIdleChecks = {{
    {IdleCheck::Shengming, "Chk_shengming", "当生命<"},
    {IdleCheck::Gongjiyao, "Chk_gongjiyao", "使用攻击药剂"},
    {IdleCheck::Fangyuyao, "Chk_fangyuyao", "使用防御药剂"},
    {IdleCheck::Jingyanyao, "Chk_jingyanyao", "使用经验药剂"},
    {IdleCheck::Fuben, "Chk_fuben", "自动副本"},
    {IdleCheck::Boss, "Chk_Boss", "自动Boss"},
    {IdleCheck::Putong, "Chk_putong", "普通装备"},
    {IdleCheck::Youxiu, "Chk_youxiu", "优秀装备"},
    {IdleCheck::Jingliang, "Chk_jingliang", "精良装备"},
    {IdleCheck::Tianci, "Chk_tianci", "天赐装备"},
    {IdleCheck::Wanmei, "Chk_wanmei", "完美装备"},
    {IdleCheck::Chuanshuo, "Chk_chuanshuo", "传说装备"},
    {IdleCheck::Shenhua, "Chk_shenhua", "神话装备"},
}};

/// The box named by its control name or its caption.
std::optional<IdleCheck> IdleCheckFromName(std::string_view name);

/// Ticks or clears a box. The potion boxes act at once; the others take effect with `ApplyIdleSettings`.
void SetIdleCheck(Game& game, IdleCheck box, bool on);

/// Whether a box is ticked.
bool IdleCheckOn(const GameState& s, IdleCheck box);
bool IdleCheckOn(const IdleSettings& g, IdleCheck box);

/// Ticks or clears a box of a set of idle settings kept aside (the settings file's).
void SetIdleCheck(IdleSettings& g, IdleCheck box, bool on);

/// The threshold box "当生命< __ %时用生命药剂" edited to `text`: it keeps at most two characters, and a
/// text that is not a number is wiped. Returns the text the box holds afterwards.
std::string_view SetHpThresholdText(Game& game, std::string_view text);

/// Shows the idle-settings window; it keeps its settings while hidden.
void OpenIdleSettings(Game& game);

/// The close box of the idle-settings window: hides it; the settings stay as they are.
void CloseIdleSettings(Game& game);

/// "保存设置": runs `Tim_guaji1` while the HP, dungeon or boss box is ticked and `Tim_guaji2` while any
/// quality box is, stops each otherwise, and hides the window.
void ApplyIdleSettings(Game& game);

/// `Tim_guaji1`: one HP potion when HP is below the threshold, then the automatic boss challenge and
/// dungeon run when tickets and gold allow and the least win chance, when ticked, does not hold them back
/// (idle/challenge_guard.h). The fee is paid only when the challenge or run starts.
void IdlePotionAndChallengeTick(Game& game);

}  // namespace mochuan
