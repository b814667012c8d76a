// A ratio between 0 and 1 as a semicircular gauge: a faint track over the top
// half of a circle, a gradient arc over the ratio's share of it, ticks and the
// scale "0" … "100" around it, and the ratio as a large percentage in the
// middle. A change is animated from where the dial's animation stands. A
// value that is not a number shows "--" and no arc.
#pragma once

#include <QWidget>
#include <memory>

class QPainter;

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::theme {
struct RatioDialStyle;
}

namespace qorvi::ui {

// Draws the dial for `value` into a canvas of `size`.
class RatioPanelPaint final {
public:
  RatioPanelPaint(double value, const theme::RatioDialStyle& style, QFont base);

  void paint(QPainter& painter, QSizeF size) const;

  // The radius the labels sit on for a canvas.
  [[nodiscard]] qreal labelRadius(QSizeF size) const;
  [[nodiscard]] QString percentText() const;
  [[nodiscard]] bool hasValueArc() const { return _value > 0 && _value <= 1; }
  [[nodiscard]] static QString labelText(int i) { return QString::number(i * 20); }

private:
  [[nodiscard]] QFont labelFont() const;
  [[nodiscard]] QFont percentFont() const;

  double _value;
  const theme::RatioDialStyle& _style;
  QFont _base;
};

// Named as the screens know it.
class RadioPanelWidget final : public QWidget {
  Q_OBJECT

public:
  explicit RadioPanelWidget(double value, QWidget* parent = nullptr);
  ~RadioPanelWidget() override;

  // The owner's rebuild with another value.
  void setValue(double value);
  [[nodiscard]] double value() const { return _value; }
  // What is drawn now.
  [[nodiscard]] double shownValue() const { return _shown; }
  [[nodiscard]] QString percentText() const;
  [[nodiscard]] bool isAnimating() const;

  [[nodiscard]] QSize sizeHint() const override { return QSize(304, 150); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void updateRatio(double from, double to);

  double _value;
  double _shown;
  std::unique_ptr<animation::AnimationController> _controller;
};

}  // namespace qorvi::ui
