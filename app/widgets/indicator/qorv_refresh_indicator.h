// The refresh glyph turning one full turn a second, in a size × size box, on
// the window's frame clock while on screen: a hidden, scrolled-away, covered
// or minimised indicator stops. The turn moves in kSteps steps, each a cached
// image, so it repaints kSteps times a turn rather than every frame.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/indicator/step_ticker.h"

#include <QWidget>
#include <memory>

namespace qorvi::ui {

class QORVRefreshIndicator final : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kTurn{1000};
  static constexpr int kSteps = 12;

  QORVRefreshIndicator(qreal size, ThemedColor color, QWidget* parent = nullptr);

  // The time of one full turn (kTurn unless set).
  void setTurnPeriod(std::chrono::milliseconds period) { _turn = period.count() > 0 ? period : kTurn; }
  [[nodiscard]] std::chrono::milliseconds turnPeriod() const { return _turn; }

  // Degrees clockwise, as of the last frame: a whole number of steps.
  [[nodiscard]] qreal angle() const { return 360.0 * step() / kSteps; }
  [[nodiscard]] int step() const { return _frames.step(); }
  [[nodiscard]] bool isAnimating() const { return _frames.isRunning(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  qreal _size;
  ThemedColor _color;
  std::chrono::milliseconds _turn = kTurn;
  StepTicker _frames{*this, kSteps, [this] { return _turn; }};
};

}  // namespace qorvi::ui
