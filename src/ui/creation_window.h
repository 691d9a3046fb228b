// frm_juesechuangjian "创建人物": the four martial paths with their portraits and descriptions.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QRadioButton;
class QPushButton;

namespace mochuan {

class ItemArt;

class CreationWindow : public QDialog {
    Q_OBJECT
  public:
    CreationWindow(ItemArt& art, QWidget* parent = nullptr);

    /// The chosen path, 1..4.
    [[nodiscard]] int gongfa() const;
    QRadioButton* option(int gongfa) const { return options_[static_cast<size_t>(gongfa - 1)]; }
    QLabel* portrait(int gongfa) const { return portraits_[static_cast<size_t>(gongfa - 1)]; }
    QLabel* description() const { return description_; }
    QPushButton* createButton() const { return create_; }

  signals:
    /// "创建人物" was pressed with this path.
    void created(int gongfa);

  protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QLabel*, 4> portraits_{};
    std::array<QRadioButton*, 4> options_{};
    QLabel* description_;
    QPushButton* create_;
};

}  // namespace mochuan
