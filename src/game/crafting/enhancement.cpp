#include "crafting/enhancement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/dialog.h"
#include "crafting/working_slots.h"
#include "engine/game.h"
#include "inventory/backpack.h"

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

// Star bands of three: the stone and the base rate in percent. The band's first star is a floor that a
// failure does not go below.
struct StarBand {
    ItemId stone;
    double rate;
};
constexpr std::array<StarBand, 3> kBands = {
    {{ItemId::DijiQianghuashi, 35}, {ItemId::ZhongjiQianghuashi, 12}, {ItemId::GaojiQianghuashi, 3}}};
constexpr int kStarsPerBand = 3;

// The main stats of a kind and their growth per star.
struct Growth {
    std::string_view leixing;
    std::array<float ItemRecord::*, 3> stats;
    size_t count;
    double factor;
};
// clang-format off
constexpr std::array<Growth, 8> kGrowth = {{
    {"武器", {&ItemRecord::pugong, &ItemRecord::waigong, &ItemRecord::neigong}, 3, 1.15},
    {"项链", {&ItemRecord::mingzhong}, 1, 1.11},
    {"手镯", {&ItemRecord::baoji}, 1, 1.13},
    {"戒指", {&ItemRecord::baoshang}, 1, 1.13},
    {"头盔", {&ItemRecord::kangbao}, 1, 1.12},
    {"衣服", {&ItemRecord::pufang, &ItemRecord::waifang, &ItemRecord::neifang}, 3, 1.15},
    {"护腿", {&ItemRecord::jianshang}, 1, 1.12},
    {"鞋子", {&ItemRecord::shanbi}, 1, 1.11},
}};
// clang-format on

constexpr uint8_t kBlinkTicks = 4;

int WholeStars(float stars) {
    return static_cast<int>(std::floor(stars));
}

// The stone's percentage points, from its row.
double LuckyBonus(const Workbench& workbench) {
    const std::optional<ItemId> stone = ItemIdOf(workbench.xingyunshi);
    if (!stone || Item(*stone).use.role != ItemRole::LuckyStone) return 0;
    return Item(*stone).use.amount;
}

// Multiplies (grow) or divides the main stats of the piece's kind once; computed in double, kept as Single.
void Grow(ItemRecord& piece, bool grow) {
    for (const Growth& g : kGrowth) {
        if (g.leixing != piece.leixing) continue;
        for (size_t k = 0; k < g.count; ++k) {
            float& stat = piece.*g.stats[k];
            const auto v = static_cast<double>(stat);
            stat = static_cast<float>(grow ? v * g.factor : v / g.factor);
        }
        return;
    }
}

// A counter of the achievements grows by one attempt.
void Count(float& counter) {
    counter = static_cast<float>(static_cast<double>(counter) + 1.0000001);
}

void StartBlink(Game& game, const char* result) {
    game.state.screen.qianghua_jieguo = result;
    game.state.touch(dirty::kEnhanceResult);
    // A restart begins a fresh interval but keeps the tick count: a blink already under way ends sooner.
    game.clock.stop(TimerId::Tim_qianghua);
    game.clock.start(TimerId::Tim_qianghua);
}

}  // namespace

std::optional<ItemId> StoneForStars(float stars) {
    const int whole = WholeStars(stars);
    if (whole >= static_cast<int>(kMaxStars)) return std::nullopt;
    return kBands[static_cast<size_t>(std::max(whole, 0) / kStarsPerBand)].stone;
}

void EnhanceEquipment(Game& game) {
    GameState& s = game.state;
    if (s.workbench.qianghua_zhuangbei.empty()) {
        ShowMessage(s, "请放入装备！");
        return;
    }
    if (s.workbench.qianghua_zhuangbei.qianghua >= kMaxStars) {
        ShowMessage(s, "已达到强化上限！");
        return;
    }
    TryEnhance(game, *StoneForStars(s.workbench.qianghua_zhuangbei.qianghua));
}

void TryEnhance(Game& game, ItemId stone) {
    GameState& s = game.state;
    ItemRecord& piece = s.workbench.qianghua_zhuangbei;
    const double bonus = LuckyBonus(s.workbench);
    const auto slot = FindItem(s.inventory, stone);
    if (!slot) {
        ShowMessage(s, "背包中缺少" + std::string(ItemName(stone)));
        return;
    }
    double base = 0;
    for (const StarBand& band : kBands) {
        if (band.stone == stone) base = band.rate;
    }
    const double r = game.rng().next();
    const bool success = base + bonus > r * 100;

    UseOneUnit(s, *slot);
    s.workbench.xingyunshi_count -= 1;
    if (s.workbench.xingyunshi_count < 1) ClearLuckySlot(s);

    if (success) {
        piece.qianghua = std::min(piece.qianghua + 1, kMaxStars);
        Grow(piece, true);
        Count(s.achievements.qianghua_chenggong_cishu);
        StartBlink(game, kEnhanceSuccess);
    } else {
        const int whole = WholeStars(piece.qianghua);
        if (whole % kStarsPerBand != 0) {
            piece.qianghua = std::max(piece.qianghua - 1, 0.0f);
            Grow(piece, false);
        }
        Count(s.achievements.qianghua_shibai_cishu);
        StartBlink(game, kEnhanceFailure);
    }
    s.touch(dirty::kWorkbench | dirty::kAchievements);
}

void EnhanceBlinkTick(Game& game) {
    GameState& s = game.state;
    s.screen.blink_on = !s.screen.blink_on;
    ++s.screen.blink_ticks;
    s.screen.qianghua_jieguo_visible = s.screen.blink_ticks == 1 || s.screen.blink_ticks == 3;
    if (s.screen.blink_ticks >= kBlinkTicks) {
        s.screen.blink_ticks = 0;
        s.screen.blink_on = false;
        game.clock.stop(TimerId::Tim_qianghua);
    }
    s.touch(dirty::kEnhanceResult);
}

}  // namespace mochuan
