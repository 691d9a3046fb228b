// A bar that fills with now / max, used for hit points, experience and stamina.
#pragma once

#include <QColor>
#include <QWidget>

namespace mochuan {

class HpBar : public QWidget {
    Q_OBJECT
  public:
    explicit HpBar(QColor fill, QWidget* parent = nullptr);

    /// Fill ratio (drawn clamped to 0..1: hit points may stand above their maximum) and the text on it.
    void setValue(double ratio, const QString& text = {});
    /// The text on the bar, leaving the fill.
    void setText(const QString& text);
    /// The fill, leaving the text.
    void setRatio(double ratio);
    [[nodiscard]] double ratio() const { return ratio_; }
    [[nodiscard]] const QString& text() const { return text_; }

    QSize sizeHint() const override { return {120, 14}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QColor fill_;
    double ratio_ = 0;
    QString text_;
};

}  // namespace mochuan
