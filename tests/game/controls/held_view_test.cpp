// The view the window holds is refreshed only in the areas a command or a tick marked dirty. Over a long
// play (the campaign's player, then every control of every page, with idling between), after every command
// and every tick, what the window would hold must equal the view computed afresh: a change the rules forget
// to mark shows here, not only as a label that stops updating.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "campaign.h"
#include "campaign_policy.h"
#include "controls/control_table.h"
#include "controls/control_view.h"
#include "engine/game.h"
#include "world/tongji.h"

namespace mochuan {
namespace {

namespace fs = std::filesystem;

std::string Describe(const ControlValue& v) {
    std::string out = v.name;
    if (v.caption) out += " caption \"" + *v.caption + "\"";
    if (v.width) out += " width " + std::to_string(*v.width);
    if (v.visible) out += *v.visible ? " shown" : " hidden";
    if (v.value) out += *v.value ? " ticked" : " unticked";
    if (v.colour) out += " colour " + std::to_string(*v.colour);
    if (v.picture) out += " picture \"" + *v.picture + "\"";
    return out;
}

// What the window holds: the whole view once, then the values of the dirty areas after each step.
class HeldView {
  public:
    explicit HeldView(GameState& s) {
        (void)TakeDirtyAreas(s);
        for (ControlValue& v : ViewControls(s)) held_[v.name] = std::move(v);
    }

    // Takes the marks of the last step; the first control held stale, as held and as it should be.
    void Step(GameState& s, const std::string& step) {
        ++steps_;
        if (const dirty::Areas areas = TakeDirtyAreas(s); areas != 0) {
            for (ControlValue& v : ViewControls(s, areas)) held_[v.name] = std::move(v);
        }
        if (!stale_.empty()) return;  // the first stale control says it all
        for (const ControlValue& fresh : ViewControls(s)) {
            const auto it = held_.find(fresh.name);
            if (it == held_.end()) {
                stale_ = "after " + step + ": " + fresh.name + " never shown";
            } else if (!(it->second == fresh)) {
                stale_ = "after " + step + ": held " + Describe(it->second) + ", but " + Describe(fresh);
            }
            if (!stale_.empty()) return;
        }
    }

    [[nodiscard]] const std::string& stale() const { return stale_; }
    [[nodiscard]] int steps() const { return steps_; }

  private:
    std::unordered_map<std::string, ControlValue> held_;
    std::string stale_;
    int steps_ = 0;
};

// Plays `ms` of game time one firing moment at a time, looking after each.
void Play(Game& game, HeldView& view, int64_t ms) {
    const int64_t end = game.clock.now() + ms;
    int64_t when = 0;
    while (game.clock.earliest_due(end, when) != 0) {
        game.advance(when - game.clock.now());
        view.Step(game.state, "the tick at " + std::to_string(when) + " ms");
    }
    game.advance(end - game.clock.now());
    view.Step(game.state, "the time up to " + std::to_string(end) + " ms");
}

void Send(Game& game, HeldView& view, std::string_view name, ControlEvent event, int index = -1,
          std::string_view text = {}) {
    const auto refused = SendControl(game, name, event, index, text);
    EXPECT_FALSE(refused) << *refused;
    view.Step(game.state, std::string(EventVerb(event)) + " " + ControlName(name, index) +
                              (text.empty() ? "" : " \"" + std::string(text) + "\""));
}

// Every event of every control of the table, at every index, with a few texts for the boxes.
void EveryControl(Game& game, HeldView& view) {
    static constexpr std::string_view kTexts[] = {"3", "", "abc", "50"};
    for (const ControlRow& row : Controls()) {
        if (row.name == "退出") continue;  // it ends the game
        for (size_t e = 0; e < kControlEventCount; ++e) {
            const auto event = static_cast<ControlEvent>(e);
            if (!row.Takes(event)) continue;
            const int first = row.indexed() ? row.first : -1;
            const int last = row.indexed() ? row.last : -1;
            for (int i = first; i <= last; ++i) {
                if (event != ControlEvent::TextChanged) {
                    Send(game, view, row.name, event, i);
                    continue;
                }
                for (std::string_view text : kTexts) Send(game, view, row.name, event, i, text);
            }
        }
    }
}

// The item menu of each filled backpack slot, one of its buttons a slot in turn.
void ItemMenus(Game& game, HeldView& view) {
    static constexpr std::string_view kButtons[] = {"Cmd_shiyong",   "Cmd_cuncangku", "Command1",
                                                    "Cmd_zhuangbei", "Cmd_maichu",    "Cmd_quxiao"};
    size_t turn = 0;
    for (int i = 0; i <= game.state.inventory.beibao_last; ++i) {
        if (game.state.inventory.beibao[static_cast<size_t>(i)].empty()) continue;
        Send(game, view, "pic_beibao", ControlEvent::RightClick, i);
        Send(game, view, kButtons[turn++ % std::size(kButtons)], ControlEvent::Click);
        if (game.state.screen.dialog.visible) Send(game, view, "OKButton", ControlEvent::Click);
    }
}

// The check itself: a change left unmarked is found, with what was held and what should be.
TEST(HeldView, FindsAChangeLeftUnmarked) {
    auto game = sim::NewCampaignGame(1, 7);
    HeldView view(game->state);
    game->state.character.jinbi += 5;
    view.Step(game->state, "a purse filled in secret");
    EXPECT_EQ(
        view.stale(),
        "after a purse filled in secret: held Lab_jinbi(0) caption \"1000000\", but Lab_jinbi(0) caption "
        "\"1000005\"");
    game->state.touch(dirty::kStats);
    HeldView marked(game->state);
    game->state.character.jinbi += 5;
    game->state.touch(dirty::kStats);
    marked.Step(game->state, "a purse filled and marked");
    EXPECT_EQ(marked.stale(), "");
}

TEST(HeldView, NeverGoesStaleOverALongPlay) {
    const fs::path dir = fs::temp_directory_path() / ("mochuan_held_view_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto game = sim::NewCampaignGame(1, 7);
    HeldView view(game->state);

    // The campaign's player for half a game day: idling, maps, dungeons, bosses, plots, crafting.
    sim::CampaignPolicy policy(sim::PolicyOptions{}, 7);
    std::vector<sim::CampaignEvent> events;
    for (int look = 0; look < 720 && view.stale().empty(); ++look) {
        policy.Act(*game, events);
        view.Step(game->state, "the player's look " + std::to_string(look));
        Play(*game, view, 60'000);
    }
    ASSERT_EQ(view.stale(), "");
    // The play reached what the later pages show.
    const GameState& s = game->state;
    EXPECT_GT(s.session.tally.dungeon_victories, 0u);
    EXPECT_GT(s.session.tally.boss_victories, 0u);
    EXPECT_TRUE(s.plots[0][0].opened);

    // Then every control by hand, with saves and a load among them, twice with idling between.
    game->settings.data_dir = dir;
    game->settings.write_files = true;
    for (int round = 0; round < 2 && view.stale().empty(); ++round) {
        // The designers' window too, as --tongji opens it.
        OpenTongji(game->state);
        view.Step(game->state, "the window 统计 opened");
        ItemMenus(*game, view);
        EveryControl(*game, view);
        Send(*game, view, "Cmd_kaishiguaji", ControlEvent::Click);
        Play(*game, view, 15 * 60'000);
    }
    EXPECT_EQ(view.stale(), "");
    EXPECT_GT(view.steps(), 10'000);
    std::cout << "held view checked after " << view.steps() << " steps\n";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace mochuan
