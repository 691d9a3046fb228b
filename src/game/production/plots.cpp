#include "production/plots.h"

#include "engine/game.h"

namespace mochuan {

void SetAllPlotsIdle(Game& game) {
    constexpr TimerId kPlotTimers[] = {TimerId::Tim_zhongzhi0, TimerId::Tim_zhongzhi1, TimerId::Tim_zhongzhi2,
                                       TimerId::Tim_zhongzhi3, TimerId::Tim_caikuang0, TimerId::Tim_caikuang1,
                                       TimerId::Tim_caikuang2, TimerId::Tim_caikuang3, TimerId::Tim_siyang0,
                                       TimerId::Tim_siyang1,   TimerId::Tim_siyang2,   TimerId::Tim_siyang3};
    for (const TimerId id : kPlotTimers) game.clock.stop(id);
    GameState& s = game.state;
    s.tiandi_zhuangtai.fill(0);
    s.kuangshan_zhuangtai.fill(0);
    s.siyang_zhuangtai.fill(0);
    s.touch(dirty::kProduction);
}

}  // namespace mochuan
