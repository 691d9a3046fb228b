#include "battle_log_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

#include "contrast.h"
#include "game_style.h"

namespace mochuan {
namespace {

// The log's cream ground.
constexpr QRgb kGround = 0xfffdf6;

}  // namespace

BattleLogView::BattleLogView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("txt_zhandou");
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The rules bound the log; this keeps the view bounded even if a later rule stops clearing it.
    setMaximumBlockCount(static_cast<int>(BattleLog::kMaxLines) + 1);
    SetBox(this, QColor::fromRgb(kGround), QColor(0xa8, 0x90, 0x68));
    // The view paints all of its ground itself: a new line repaints the view alone, not the battle frame
    // and the window's gradient behind it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void BattleLogView::paintEvent(QPaintEvent* e) {
    {
        QPainter ground(viewport());
        ground.fillRect(e->rect(), QColor::fromRgb(kGround));
    }
    QPlainTextEdit::paintEvent(e);
}

void BattleLogView::appendRun(QTextCursor& end, const BattleLog& log, const LogRun& run, size_t from) {
    const std::string_view text = log.run_text(run).substr(from);
    if (text.empty()) return;
    QTextCharFormat f;
    f.setForeground(inkFor(run.rgb));
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    end.insertText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), f);
}

QColor BattleLogView::inkFor(uint32_t rgb) {
    // The rules' yellow and light cyan vanish on cream: a darker shade of the same hue reads.
    auto it = inks_.find(rgb);
    if (it == inks_.end()) it = inks_.insert(rgb, ReadableOn(QColor::fromRgb(rgb), QColor::fromRgb(kGround)));
    return *it;
}

void BattleLogView::sync(const BattleLog& log) {
    const auto& runs = log.runs();
    bool full = log.clears() != shown_clears_ || (next_serial_ > 0 && next_serial_ - 1 < log.first_serial());
    if (full) {
        ++full_redraws_;
        clear();
        shown_clears_ = log.clears();
        next_serial_ = 0;
        shown_bytes_ = 0;
    }
    size_t k = 0;
    bool appended = false;
    // One edit block for all the new lines, so the text is laid out once rather than once a line.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    if (next_serial_ > 0 && next_serial_ - 1 >= log.first_serial()) {
        k = static_cast<size_t>(next_serial_ - 1 - log.first_serial());
        if (k < runs.size() && runs[k].size > shown_bytes_) {
            appendRun(end, log, runs[k], shown_bytes_);
            appended = true;
        }
        ++k;
    }
    for (; k < runs.size(); ++k) {
        appendRun(end, log, runs[k], 0);
        appended = true;
    }
    end.endEditBlock();
    if (!runs.empty()) {
        next_serial_ = log.end_serial();
        shown_bytes_ = runs.back().size;
    }
    if (appended || full) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace mochuan
