// The skill card Frm_jineng "技能介绍": a small borderless window beside the mouse over a skill icon, with
// the skill's icon, name, level, proficiency, current effect and the effect of the next level.
#pragma once

#include <QFrame>

#include "skills/skills.h"

class QLabel;

namespace mochuan {

class SkillCardWindow : public QFrame {
    Q_OBJECT
  public:
    explicit SkillCardWindow(QWidget* owner);

    /// Fills the card from `view`.
    void fill(const SkillCardView& view, const QPixmap& picture);
    /// Shows the card with its top-left corner at `global`, kept on the screen.
    void showAt(QPoint global);

    /// Every text of the card, top to bottom (tests read it).
    [[nodiscard]] QStringList texts() const;

  protected:
    void enterEvent(QEnterEvent*) override;

  private:
    QLabel* picture_ = nullptr;
    QLabel* mingzi_ = nullptr;
    QLabel* dengji_ = nullptr;
    QLabel* shulian_ = nullptr;
    QLabel* xiaoguo_ = nullptr;
    QLabel* xiayiji_ = nullptr;
};

}  // namespace mochuan
