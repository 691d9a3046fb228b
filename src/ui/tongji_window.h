// Frm_tongji "统计": the designers' balancing calculator, opened by the program's --tongji option. It shows
// averages only; the calculators never touch the player's character.
#pragma once

#include <QFrame>

class QLineEdit;
class QPushButton;

namespace mochuan {

class TongjiWindow : public QFrame {
    Q_OBJECT
  public:
    /// Its boxes show what the game's view of the controls sets; its buttons send through the table.
    explicit TongjiWindow(QWidget* owner);

    QLineEdit* levelBox(bool monster) const { return monster ? dengji2_ : dengji_; }
    QPushButton* runButton(bool monster) const { return monster ? monster_run_ : character_run_; }

  private:
    QLineEdit* dengji_;
    QLineEdit* dengji2_;
    QPushButton* character_run_;
    QPushButton* monster_run_;
};

}  // namespace mochuan
