// txt_zhandou: the battle log in its colours and weights. It appends only the runs it has not shown yet, to
// a plain-text view: a line-by-line layout costs a fraction of a rich-text one each tick.
#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/battle_log.h"

namespace mochuan {

class BattleLogView : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit BattleLogView(QWidget* parent = nullptr);

    /// Brings the view up to date with `log`: appends new text, or starts afresh after a clear.
    void sync(const BattleLog& log);

    /// How often the view had to redraw the whole log (tests check that a tick only appends).
    [[nodiscard]] int fullRedraws() const { return full_redraws_; }
    /// The colour the view writes a run of the game's colour `rgb` in.
    QColor inkFor(uint32_t rgb);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void appendRun(QTextCursor& end, const BattleLog& log, const LogRun& run, size_t from);

    uint64_t shown_clears_ = 0;
    uint64_t next_serial_ = 0;  // serial of the run shown last, + 1 (0 = nothing shown)
    uint32_t shown_bytes_ = 0;  // bytes of that run already shown: the log can extend its last run
    int full_redraws_ = 0;
    QHash<uint32_t, QColor> inks_;
};

}  // namespace mochuan
