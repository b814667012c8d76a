// The ticked spinners: n rounded ticks around the centre, each in the colour
// at an alpha that walks round once a second. A spinner animates on its
// window's frame clock and only while it is on screen (not hidden, scrolled
// away, covered or minimised); it repaints its own small
// rectangle, and only when the lit tick moves (n times a second), so many
// spinners cost little and a window without a visible one lets the clock idle.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/indicator/step_ticker.h"

#include <QWidget>
#include <array>
#include <memory>
#include <span>

namespace qorvi::ui {

struct TickSpec {
  int count;
  // The tick pointing straight up, as fractions of the radius r:
  // (-r/halfWidth, -r/inner, r/halfWidth, -r); corner radius r/halfWidth.
  qreal halfWidthDivisor;
  qreal innerDivisor;
  std::span<const int> alphas;
};

// 10 ticks: the loading overlay and status views.
[[nodiscard]] const TickSpec& loadingIndicatorTicks();
// 8 ticks: the loading button and version checks.
[[nodiscard]] const TickSpec& progressIndicatorTicks();

// Paints the spinner centred at `centre` for lit step `step` (0 … count − 1),
// drawing the first `drawn` ticks.
void paintTickSpinner(QPainter& painter, QPointF centre, qreal radius, const TickSpec& spec, int step,
                      const QColor& color, int drawn);

// The alpha of tick i at lit step t: A[(i − t) mod n].
[[nodiscard]] int tickAlpha(const TickSpec& spec, int tick, int step);

class TickSpinner : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kCycle{1000};

  [[nodiscard]] qreal radius() const { return _radius; }
  // The lit step shown now.
  [[nodiscard]] int step() const { return _frames.step(); }
  [[nodiscard]] bool isAnimating() const;
  [[nodiscard]] QColor colorNow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  TickSpinner(const TickSpec& spec, qreal radius, ThemedColor color, bool animating, qreal progress,
              QWidget* parent);
  void setAnimating(bool animating);
  void setColor(ThemedColor color);

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  const TickSpec& _spec;
  qreal _radius;
  ThemedColor _color;
  qreal _progress;
  StepTicker _frames{*this, _spec.count, [] { return kCycle; }};
};

}  // namespace qorvi::ui
