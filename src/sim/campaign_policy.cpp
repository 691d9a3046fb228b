/*
 * Carries out one step of the campaign policy as a fixed list of rules, each a static member of
 * PolicyRules that acts on the game through clicks, menu actions and purchases. Act calls every
 * rule in kRules order, so each rule sees what the earlier ones did: messages are closed first,
 * crafting comes before selling so its materials are used, pieces are worn before the rest is
 * sold, and the challenges come before idling, which stands aside while a special fight runs. The
 * rules share CampaignPolicy's memory_ (throttle times, win-chance estimates, the best map and
 * wave, boss bookkeeping) and read their thresholds from options_. RuleNames lists the labels in
 * the same order.
 */
#include "campaign_policy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "achievements/achievements.h"
#include "controls/control_table.h"
#include "core/items.h"
#include "core/kinds.h"
#include "core/stats.h"
#include "crafting/crafting.h"
#include "crafting/enhancement.h"
#include "crafting/smelting.h"
#include "flow/timers.h"
#include "idle/entry_actions.h"
#include "idle/idle_loop.h"
#include "inventory/backpack.h"
#include "inventory/equipment_slots.h"
#include "inventory/warehouse.h"
#include "policy_clicks.h"
#include "production/plots.h"
#include "shops/shops.h"
#include "skills/skills.h"
#include "world/fight_switch.h"
#include "world/maps.h"

namespace mochuan::sim {
namespace {

// Caps the loops that click one slot repeatedly, so a slot that never empties cannot hold a step
// forever.
constexpr int kMostClicks = 200;  // of one kind in one step: a stack of books, a pile of fruits

// The wares the policy buys, by the icon they sit on.
constexpr std::array<std::array<int, 3>, kIdlePotionSlots> kPotionIcons = {{
    {0, 1, 2},   // HP: low, middle, high
    {3, 4, 5},   // attack
    {6, 7, 8},   // defence
    {9, 10, 11}  // experience
}};
constexpr int kStaminaIcon = 0;  // stamina potions in the reputation shop
// Each enhancement stone with its icon in the reputation shop, where EnhanceWornPieces buys it.
constexpr std::array<std::pair<ItemId, int>, 2> kStoneIcons = {
    {{ItemId::ZhongjiQianghuashi, 1}, {ItemId::GaojiQianghuashi, 2}}};
constexpr int kBossTicketIcon = 4;  // in the ingot shop

bool SpecialFight(const Game& game) {
    return SpecialFightRunning(game);
}

// A skill counts as the character's own only when its path equals the character's gongfa; books of
// other paths fail this test and are smelted.
bool MySkill(const GameState& s, int k) {
    return s.skills.jineng[static_cast<size_t>(k)].gongfa == s.character.gongfa;
}

// Tickets, enhancement and lucky stones, stamina potions and the plants, ores and animals that some recipe
// takes stay in the backpack. Every step asks of every stack: the answer is kept by item.
bool KeptStackable(const ItemRecord& item) {
    // Built once on first use, indexed by ItemId: the fixed items listed, every lucky stone, and
    // every material of every potion and equipment recipe.
    static const std::array<bool, kItemCount> kept = [] {
        using enum ItemId;
        std::array<bool, kItemCount> k{};
        for (ItemId id : {FubenTiaozhanjuan, BossTiaozhanjuan, DijiQianghuashi, ZhongjiQianghuashi,
                          GaojiQianghuashi, TiliYaoji})
            k[static_cast<size_t>(id)] = true;
        for (size_t i = 0; i < kItemCount; ++i)
            k[i] = k[i] || Item(static_cast<ItemId>(i)).use.role == ItemRole::LuckyStone;
        for (const PotionRecipe& r : PotionRecipes())
            for (ItemId id : r.plants) k[static_cast<size_t>(id)] = true;
        for (const EquipRecipe& r : EquipRecipes())
            for (ItemId id : Materials(r)) k[static_cast<size_t>(id)] = true;
        return k;
    }();
    // An item with no ItemId is never kept, so it is sold.
    const auto id = ItemIdOf(item);
    return id && kept[static_cast<size_t>(*id)];
}

}  // namespace

// The rules, in the order they run. Each is one decision a sensible player makes at a glance.
struct PolicyRules {
    static void CloseMessage(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        // 取消 closes a notice without buying a slot.
        if (game.state.screen.dialog.visible) PressClick(game, "CancelButton");
    }

    // Nothing is clicked when the HP box is ticked, its text already equals the threshold and the
    // idle timer is running. Otherwise the rule opens the idle settings, writes the threshold
    // (hp_threshold 50 gives "50"), ticks the HP box and saves.
    static void SetUpIdleSettings(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        const std::string threshold = std::to_string(p.options_.hp_threshold);
        if (s.screen.guaji_shezhi.shengming && s.screen.guaji_shezhi.shengming_text == threshold &&
            game.clock.enabled(TimerId::Tim_guaji1))
            return;
        PressClick(game, "Cmd_guajishezhi");
        Press(game, "Txt_shengming", ControlEvent::TextChanged, -1, threshold);
        SetBox(game, IdleCheck::Shengming, true);
        PressClick(game, "Cmd_guajibaocun");
    }

    static void WearBetterPieces(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        for (int i = 0; i <= s.inventory.beibao_last; ++i) {
            const ItemRecord& piece = s.inventory.beibao[static_cast<size_t>(i)];
            if (!piece.is_equipment || !EquipSlotOf(piece.leixing)) continue;
            const auto slot = static_cast<size_t>(*EquipSlotOf(piece.leixing));
            // A piece replaces the one worn in its slot only when it scores more than 0.001
            // higher, so pieces of equal score are not swapped back and forth on every step.
            if (CampaignPolicy::PieceScore(s, piece) >
                CampaignPolicy::PieceScore(s, s.inventory.zhuangbei[slot]) + 1e-3)
                MenuAction(game, i, "Cmd_zhuangbei");
        }
    }

    // Books are read only for a skill of the character's own path that is below level 10. Fruits
    // and jars of gold are always used. Every other item is left for the later rules.
    static void LearnBooksAndEatFruits(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        for (int i = 0; i <= s.inventory.beibao_last; ++i) {
            if (s.inventory.beibao[static_cast<size_t>(i)].empty()) continue;
            const auto skill = SkillIndex(Name(s, i));
            const bool book =
                skill && MySkill(s, *skill) && s.skills.jineng[static_cast<size_t>(*skill)].dengji < 10;
            const ItemRole role = RoleOf(s.inventory.beibao[static_cast<size_t>(i)]);
            const bool eaten = role == ItemRole::Fruit || role == ItemRole::GoldJar;
            if (!book && !eaten) continue;
            const std::string name(Name(s, i));  // the slot's item changes as it is used
            // The slot's name is re-read after each click. Clicking stops when the stack is used
            // up, the slot holds something else, the skill reaches level 10, or after kMostClicks
            // clicks.
            for (int n = 0; n < kMostClicks && Name(s, i) == name; ++n) {
                if (skill && s.skills.jineng[static_cast<size_t>(*skill)].dengji >= 10) break;
                MenuAction(game, i, "Cmd_shiyong");
            }
        }
    }

    static void WearBestSkills(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        std::vector<int> learnt;
        for (int k = 0; k < kSkillCount; ++k) {
            if (MySkill(s, k) && !IsPassiveSkill(k) && s.skills.jineng[static_cast<size_t>(k)].dengji >= 1)
                learnt.push_back(k);
        }
        // Learnt active skills are sorted by level, highest first. The stable sort keeps skills of
        // equal level in index order, and the first two are the ones to wear.
        std::stable_sort(learnt.begin(), learnt.end(), [&s](int a, int b) {
            return s.skills.jineng[static_cast<size_t>(a)].dengji >
                   s.skills.jineng[static_cast<size_t>(b)].dengji;
        });
        if (learnt.size() > 2) learnt.resize(2);
        // A skill counts as worn only when both its name and its level match, so a skill that has
        // levelled up since it was put on is worn again.
        auto worn = [&s](int k) {
            const auto& name = s.skills.jineng[static_cast<size_t>(k)].mingzi;
            return std::any_of(
                s.fight.zhandoujineng.begin(), s.fight.zhandoujineng.end(), [&](const SkillRecord& r) {
                    return r.mingzi == name && r.dengji == s.skills.jineng[static_cast<size_t>(k)].dengji;
                });
        };
        if (std::all_of(learnt.begin(), learnt.end(), worn)) return;
        // Both fight slots are emptied with right clicks before the chosen skills are clicked in,
        // so the slots hold only those skills.
        for (int slot = 0; slot < 2; ++slot) Press(game, "Pic_zhandoujineng", ControlEvent::RightClick, slot);
        for (int k : learnt) Press(game, "Pic_jineng", ControlEvent::Click, k);
    }

    // HP potions always; attack and defence potions stocked for challenges; experience potions only when
    // rich. The best grade whose stock the spare gold pays for.
    static void FillPotionSlots(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        // A slot is refilled only when it falls below a third of its stock. For example, 80 HP
        // potions is below 100, so 220 are bought. Experience potions also need 5e7 spare gold
        // above the reserve.
        constexpr std::array<int, kIdlePotionSlots> kStock = {300, 200, 200, 500};
        constexpr std::array<float, kIdlePotionSlots> kRichEnough = {0, 0, 0, 5e7f};
        const auto& wares = ShopOf(Shop::Jinbi).wares;
        for (size_t a = 0; a < kIdlePotionSlots; ++a) {
            if (s.inventory.guajiyao_count[a] >= static_cast<float>(kStock[a]) / 3) continue;
            const float spare = s.character.jinbi - p.options_.gold_reserve;
            if (spare < kRichEnough[a]) continue;
            const int want = kStock[a] - static_cast<int>(s.inventory.guajiyao_count[a]);
            // Grades are tried from high to low. The first grade whose whole refill the spare gold
            // pays for is bought and then used, which moves it from the backpack into the slot.
            for (int g = 2; g >= 0; --g) {
                const int icon = kPotionIcons[a][static_cast<size_t>(g)];
                const ShopWare& ware = wares[static_cast<size_t>(icon)];
                if (ware.shoujia * static_cast<float>(want) > spare) continue;
                // A different grade in the slot would be swapped out: only top up the grade it holds.
                if (!s.inventory.guajiyao[a].empty() && s.inventory.guajiyao_count[a] >= 1 &&
                    !IsItem(s.inventory.guajiyao[a], ware.item))
                    continue;
                Buy(game, Shop::Jinbi, icon, want);
                if (auto i = FindInBackpack(s, ware.item)) MenuAction(game, *i, "Cmd_shiyong");
                break;
            }
        }
        // Potions that dropped go onto the slot that holds their kind. A slot without a name matches none: a
        // filled potion slot holds a named potion.
        for (int i = 0; i <= s.inventory.beibao_last; ++i) {
            if (Name(s, i).empty()) continue;
            for (size_t a = 0; a < kIdlePotionSlots; ++a) {
                // Runs after buying too, so a stack bought above but not moved into its slot is
                // tried again here.
                if (!s.inventory.guajiyao[a].empty() && s.inventory.guajiyao_count[a] >= 1 &&
                    Name(s, i) == s.inventory.guajiyao[a].mingzi)
                    MenuAction(game, i, "Cmd_shiyong");
            }
        }
    }

    // Every ten game minutes: each potion recipe whose plants are all at hand, then each piece whose ores
    // or animals are, as many as the materials allow; the leftovers go back to the backpack.
    static void CraftPotionsAndPieces(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        const int64_t now = game.clock.now() / 1000;
        // `crafted_at` below zero means never crafted; otherwise crafting waits until 600 game
        // seconds have passed.
        if (p.memory_.crafted_at >= 0 && now - p.memory_.crafted_at < 600) return;
        p.memory_.crafted_at = now;
        // Right clicks on the three input boxes return whatever the recipe left to the backpack.
        auto give_back = [&game](std::string_view inputs) {
            for (int j = 0; j < 3; ++j) Press(game, inputs, ControlEvent::RightClick, j);
        };
        // Most recipes find their materials missing, and nothing moves until one finds them all.
        BackpackGlance glance(s);
        // PutInputs runs only when at least four backpack slots are free and the glance sees a
        // stack of every input.
        auto inputs_put = [&](std::span<const ItemId> items) {
            if (glance.EmptySlots() < 4 || !glance.HasStacks(items)) return false;
            glance.Moved();
            return PutInputs(game, items);
        };
        for (const PotionRecipe& recipe : PotionRecipes()) {
            if (!inputs_put(recipe.plants)) continue;
            // The batch is the smallest input stack on the bench, starting from kStackLimit. With
            // counts 12, 30 and 7, seven potions are made.
            float most = kStackLimit;
            for (float c : s.workbench.zhiyao_count) most = std::min(most, c);
            Press(game, "Txt_zhiyao", ControlEvent::TextChanged, -1, std::to_string(static_cast<int>(most)));
            PressClick(game, "Cmd_zhiyao");
            Press(game, "Pic_chengyao", ControlEvent::RightClick);
            give_back("Pic_zhiyao");
        }
        for (const EquipRecipe& recipe : EquipRecipes()) {
            if (!inputs_put(Materials(recipe))) continue;
            // Makes at most 20 pieces per recipe, and stops early when the bench no longer matches
            // the recipe or fewer than four slots are free.
            for (int n = 0; n < 20 && EquipRecipeMatches(s.workbench, recipe) && HasEmptySlots(s, 4); ++n) {
                PressClick(game, "Cmd_zhizhuang");
                Press(game, "Pic_chengzhuang", ControlEvent::RightClick);
            }
            give_back("Pic_zhizhuang");
        }
        if (s.screen.dialog.visible) PressClick(game, "CancelButton");
    }

    // Runs after the pieces have been worn, so the equipment left here is not better than what is
    // worn. Pieces of 完美 and up are smelted, and any other piece, including one whose quality word
    // is not recognised, is sold. Skill books are smelted. Kept stackables stay.
    static void SellOrSmeltTheRest(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        for (int i = 0; i <= s.inventory.beibao_last; ++i) {
            const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
            if (item.empty()) continue;
            if (item.is_equipment) {
                const auto q = QualityFromWord(item.pinzhi);
                MenuAction(game, i, q && *q >= Quality::Wanmei ? "Command1" : "Cmd_maichu");
            } else if (SkillIndex(item.mingzi)) {
                MenuAction(game, i, "Command1");  // books of another path, or of a skill at its top
            } else if (!KeptStackable(item)) {
                MenuAction(game, i, "Cmd_maichu");
            }
        }
        // Smelting points buy an item from the exchange; the next step wears, uses or sells it.
        if (s.character.ronglianzhi >= kExchangePoints && HasEmptySlots(s, 1)) {
            PressClick(game, "Cmd_ronglian");
            Press(game, "Pic_ronglian", ControlEvent::RightClick);
        }
    }

    static void UnlockSlots(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        // Each slot costs SlotPrice plus ingot_reserve. The loop stops when an unlock does not
        // raise `beibao_last`, so a refused purchase cannot loop forever.
        while (s.inventory.beibao_last < kBackpackSlots - 1 &&
               s.character.yuanbao >= static_cast<float>(SlotPrice(s.inventory)) + p.options_.ingot_reserve) {
            const int last = s.inventory.beibao_last;
            Press(game, "pic_beibao", ControlEvent::RightClick, last + 1);
            PressClick(game, "OKButton");
            if (s.inventory.beibao_last == last) break;
        }
        if (s.screen.dialog.visible) PressClick(game, "CancelButton");
    }

    // Each worn piece of level 35 and more goes to the enhancement slot while its band's stone is at hand,
    // then back on.
    static void EnhanceWornPieces(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        const auto& wares = ShopOf(Shop::Shengwang).wares;
        // Buys ten of a stone only when none is in the backpack and the reputation covers twenty
        // of its price.
        for (const auto& [stone, icon] : kStoneIcons) {
            const float price = wares[static_cast<size_t>(icon)].shoujia;
            if (!FindInBackpack(s, stone) && s.character.shengwang >= price * 20)
                Buy(game, Shop::Shengwang, icon, 10);
        }
        // Needs an empty enhancement slot and two free backpack slots: one for the piece taken off
        // and one for the piece taken back from the bench.
        if (!s.workbench.qianghua_zhuangbei.empty() || !HasEmptySlots(s, 2)) return;
        if (s.workbench.xingyunshi.empty()) {
            // The best lucky stone at hand goes into the lucky slot first.
            for (ItemId lucky :
                 {ItemId::GaojiXingyunshi, ItemId::ZhongjiXingyunshi, ItemId::DijiXingyunshi}) {
                if (auto i = FindInBackpack(s, lucky)) {
                    MenuAction(game, *i, "Cmd_shiyong");
                    break;
                }
            }
        }
        // Nothing moves until a piece is chosen: whether a stone is at hand is looked up once a kind.
        std::map<ItemId, bool> at_hand;
        auto stone_at_hand = [&](ItemId stone) {
            const auto [it, added] = at_hand.try_emplace(stone, false);
            if (added) it->second = FindInBackpack(s, stone).has_value();
            return it->second;
        };
        for (int w = 0; w < kSavedEquipSlots; ++w) {
            const ItemRecord& worn = s.inventory.zhuangbei[static_cast<size_t>(w)];
            // Skips empty slots, pieces below level 35 and pieces already at 9 stars.
            if (worn.empty() || worn.dengji < 35 || worn.qianghua >= 9) continue;
            if (!stone_at_hand(*StoneForStars(worn.qianghua))) continue;
            const int free = *FindEmptySlot(s.inventory);
            Press(game, "Pic_zhuangbei", ControlEvent::RightClick, w);
            MenuAction(game, free, "Cmd_shiyong");
            // The stone needed is looked up again before each press, because it changes with the
            // stars. The presses stop at 9 stars, when that stone runs out, or after 30 presses.
            for (int n = 0; n < 30 && s.workbench.qianghua_zhuangbei.qianghua < 9; ++n) {
                if (!FindInBackpack(s, *StoneForStars(s.workbench.qianghua_zhuangbei.qianghua))) break;
                PressClick(game, "Command2", 1);
            }
            const int back = *FindEmptySlot(s.inventory);
            Press(game, "Pic_qianghua", ControlEvent::RightClick);
            MenuAction(game, back, "Cmd_zhuangbei");
            return;  // one piece a step: the others wait for the next
        }
    }

    // The first plot of each producer: opened once gold allows, restarted whenever it stands still, its
    // product taken in. Stamina comes from reputation.
    static void RunPlots(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        constexpr std::array<std::string_view, kProducerCount> kAction = {"Cmd_zhongzhi", "Cmd_caikuang",
                                                                          "Cmd_siyang"};
        constexpr std::array<std::string_view, kProducerCount> kHarvest = {"Cmd_shouhuo", "Cmd_shoukuang",
                                                                           "Cmd_chulan"};
        // Below 3 stamina, with at least 400 reputation, ten stamina potions are bought and up to
        // ten are drunk.
        if (s.character.tili_now < 3 && s.character.shengwang >= 400) {
            Buy(game, Shop::Shengwang, kStaminaIcon, 10);
            for (int n = 0; n < 10; ++n) {
                if (auto i = FindInBackpack(s, ItemId::TiliYaoji)) MenuAction(game, *i, "Cmd_shiyong");
            }
        }
        for (int k = 0; k < kProducerCount; ++k) {
            const auto producer = static_cast<Producer>(k);
            const Plot& first = PlotAt(s, producer, 0);
            if (!first.opened) {
                // With the gold at hand only the level refuses: a refused plot is tried again at the next
                // level.
                int& refused = p.memory_.plot_refused_at_level[static_cast<size_t>(k)];
                const int level = static_cast<int>(s.character.dengji);
                // Opening needs 100000 gold above the reserve. A refusal records the level, so the
                // plot is not tried again until the level changes.
                if (s.character.jinbi >= 100000 + p.options_.gold_reserve && level != refused) {
                    PressClick(game, kAction[static_cast<size_t>(k)], 0);
                    if (!first.opened) refused = level;
                }
                continue;
            }
            // A nonzero state is harvested only when four backpack slots are free. Otherwise an
            // idle plot is restarted if at least one stamina is left.
            if (first.zhuangtai != 0) {
                if (HasEmptySlots(s, 4)) PressClick(game, kHarvest[static_cast<size_t>(k)], 0);
            } else if (!PlotRunning(game, producer, 0) && s.character.tili_now >= 1) {
                PressClick(game, kAction[static_cast<size_t>(k)], 0);
            }
        }
        if (s.screen.dialog.visible) PressClick(game, "CancelButton");
    }

    static void ClaimAchievements(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        const int64_t now = game.clock.now() / 1000;
        // Runs at most once per 600 game seconds. Each of ten rows is clicked until its caption
        // stops changing, for at most 25 clicks.
        if (p.memory_.achievements_at >= 0 && now - p.memory_.achievements_at < 600) return;
        p.memory_.achievements_at = now;
        for (int r = 0; r < 10; ++r) {
            for (int n = 0; n < 25; ++n) {
                const std::string before = AchievementCaption(game.state, r);
                PressClick(game, "Cmd_chengjiu", r);
                if (AchievementCaption(game.state, r) == before) break;
            }
        }
        if (game.state.screen.dialog.visible) PressClick(game, "CancelButton");
    }

    static void ChallengeTheBoss(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>& events) {
        GameState& s = game.state;
        PolicyMemory& m = p.memory_;
        if (SpecialFight(game)) return;
        // A lost challenge says the estimate was too kind, or the potions ran dry: estimate again.
        if (m.boss_map >= 0 && s.session.tally.boss_victories == m.bosses_before)
            m.estimates[static_cast<size_t>(m.boss_map)].at = -1;
        m.boss_map = -1;
        const int frontier = FrontierMap(s);
        // A boss is challenged only when it is ready and a map lies beyond the frontier. A missing
        // ticket is bought when at least 1000 ingots are on hand.
        if (!s.fight.boss_ready || !NextMap(frontier)) return;
        if (!FindItem(s.inventory, kBossTicket)) {
            if (s.character.yuanbao < 1000) return;
            Buy(game, Shop::Yuanbao, kBossTicketIcon, 1);
            if (!FindItem(s.inventory, kBossTicket)) return;
        }
        ChallengePotionBoxes(game, true);  // the challenge drinks its potions, and so does the estimate
        const WinChance& chance = p.ChanceOf(game, Challenge::Boss, frontier);
        if (chance.chance < p.options_.boss_chance) return;
        PressClick(game, kMaps[static_cast<size_t>(frontier)].button);
        PressClick(game, "Cmd_tiaozhanBoss");
        // The map and the victory count are recorded, and the event is logged, only when the fight
        // really started.
        if (SpecialFight(game)) {
            m.boss_map = frontier;
            m.bosses_before = s.session.tally.boss_victories;
            events.push_back(
                {game.clock.now() / 1000,
                 "boss_challenge",
                 {{"map", kMaps[static_cast<size_t>(frontier)].name}, {"win_chance", chance.chance}}});
        }
    }

    static void EnterADungeon(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        if (SpecialFight(game) || !s.fight.fuben_ready || !FindItem(s.inventory, kDungeonTicket)) return;
        ChallengePotionBoxes(game, true);
        const int frontier = FrontierMap(s);
        // Tries the frontier map first, then the map below it, and enters the first one whose
        // estimated share of waves won reaches dungeon_chance.
        for (int map = frontier; map >= std::max(0, frontier - 1); --map) {
            const WinChance& chance = p.ChanceOf(game, Challenge::Dungeon, map);
            if (chance.chance < p.options_.dungeon_chance) continue;
            PressClick(game, kMaps[static_cast<size_t>(map)].button);
            PressClick(game, "Cmd_jinrufuben");
            return;
        }
    }

    static void IdleOnTheBestMap(CampaignPolicy& p, Game& game, std::vector<CampaignEvent>&) {
        GameState& s = game.state;
        if (SpecialFight(game)) return;
        PolicyMemory& m = p.memory_;
        const int64_t now = game.clock.now() / 1000;
        // A new level or a new map is worth a new look; other changes move the yields little.
        const uint64_t key =
            Mix(static_cast<uint64_t>(s.character.dengji), static_cast<uint64_t>(FrontierMap(s)));
        // The first call always probes. Later calls probe again only when the level or the
        // frontier has changed and at least an hour has passed since the last probe.
        if (m.map_probed_at < 0 || (key != m.map_key && now - m.map_probed_at >= kHour)) {
            m.map_key = key;
            m.map_probed_at = now;
            p.FindBestMap(game);
        }
        const auto& map = kMaps[static_cast<size_t>(m.best_map)];
        // The wave option is 0-based and best_wave is 1-based. Idling on the wrong wave is stopped
        // first, so the wave, the map and the start can then be set again.
        if (s.fight.guaji_zhong && s.fight.shuaguai + 1 != m.best_wave) PressClick(game, "Cmd_kaishiguaji");
        if (!s.fight.guaji_zhong) PressClick(game, "Opt_shuaguai", m.best_wave - 1);
        if (s.fight.ditu_mingcheng != map.name) PressClick(game, map.button);
        if (!s.fight.guaji_zhong) PressClick(game, "Cmd_kaishiguaji");
    }

    static void PotionsFollowTheFight(CampaignPolicy&, Game& game, std::vector<CampaignEvent>&) {
        // The challenge potion boxes are ticked only while a special fight runs, and unticked
        // otherwise.
        ChallengePotionBoxes(game, SpecialFight(game));
    }

    using Rule = void (*)(CampaignPolicy&, Game&, std::vector<CampaignEvent>&);
    struct Named {
        std::string_view name;
        Rule rule;
    };
    // The order of this list is the order in which Act runs the rules, and each rule sees what the
    // earlier ones did.
    static constexpr Named kRules[] = {
        {"close any message", CloseMessage},
        {"drink an HP potion below the threshold", SetUpIdleSettings},
        {"craft potions and pieces from the plots' products", CraftPotionsAndPieces},
        {"wear the better piece", WearBetterPieces},
        {"learn books of the path, eat fruits, open jars of gold", LearnBooksAndEatFruits},
        {"wear the two highest active skills", WearBestSkills},
        {"keep the idle potion slots filled", FillPotionSlots},
        {"sell below 完美, smelt 完美 and up and spare books, exchange smelting points", SellOrSmeltTheRest},
        {"unlock backpack slots with spare ingots", UnlockSlots},
        {"enhance worn pieces of level 35 and up", EnhanceWornPieces},
        {"run the first plot of the farm, mine and ranch", RunPlots},
        {"claim achievements", ClaimAchievements},
        {"challenge the frontier boss when likely to win", ChallengeTheBoss},
        {"enter a dungeon when likely to win most waves", EnterADungeon},
        {"idle on the map and wave size with the most experience an hour", IdleOnTheBestMap},
        {"attack and defence potions only in challenges", PotionsFollowTheFight},
    };
};

void CampaignPolicy::Act(Game& game, std::vector<CampaignEvent>& events) {
    // Each call runs every rule once; a rule's own checks decide whether it does anything on this
    // step.
    for (const PolicyRules::Named& r : PolicyRules::kRules) r.rule(*this, game, events);
}

std::vector<std::string_view> CampaignPolicy::RuleNames() {
    std::vector<std::string_view> names;
    for (const PolicyRules::Named& r : PolicyRules::kRules) names.push_back(r.name);
    return names;
}

}  // namespace mochuan::sim
