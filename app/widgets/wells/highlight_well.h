// A tap target that fades a colour in under its child while pressed and, a
// duration after the release (or the cancel), fades it out again. Without a
// colour it animates all the same and paints nothing.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QColor>
#include <QEasingCurve>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {

class HighlightWell final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDefaultDuration{250};

  struct Options {
    std::optional<QColor> highlightColor;
    std::chrono::milliseconds duration = kDefaultDuration;
    std::function<void()> onTap;
  };

  HighlightWell(QWidget* child, Options options, QWidget* parent = nullptr,
                clock::Clock& clock = clock::defaultClock());
  ~HighlightWell() override;

  void setDuration(std::chrono::milliseconds duration);
  // The controller's value, 0 … 1.
  [[nodiscard]] double value() const;
  // The background painted now; invalid when none is.
  [[nodiscard]] QColor backgroundNow() const;

protected:
  void tapDown(QPointF local) override;
  void tap() override;
  void tapCancel() override;
  void paintEvent(QPaintEvent* event) override;

private:
  void settleLater();

  Options _options;
  clock::Clock& _clock;
  std::unique_ptr<animation::AnimationController> _controller;
  clock::Timer _wait;
};

}  // namespace qorvi::ui
