// The dot that flashes on the latest time-sharing point for half a second
// whenever a push changes the latest price. The chart surface keeps it over
// its paint area on time-sharing charts and tells it of every rebuild; it
// paints through the surface's painter of the current frame.
#pragma once

#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "clock/clock.h"

#include <QColor>
#include <QWidget>
#include <functional>

namespace qorvi::kline {

class StockCandlePainter;
struct KLineTheme;

// When to show the dot and in which colour.
class BreathingLightState final {
public:
  static constexpr std::chrono::milliseconds kShowFor{500};

  // `rebuild` runs when the dot shows or hides.
  BreathingLightState(clock::Clock& clock, std::function<void()> rebuild);
  ~BreathingLightState() = default;
  BreathingLightState(const BreathingLightState&) = delete;
  BreathingLightState& operator=(const BreathingLightState&) = delete;

  // The first price and colour, from the first frame's painter; hidden.
  void start(const StockCandlePainter& painter, KlineVOPtr latest, KlineVOPtr previousLatest);
  [[nodiscard]] bool started() const { return _started; }
  // A rebuild: a new latest bar whose price differs from the one before it
  // shows the dot, in the rise or fall colour. Rebuilds without a new bar
  // (hover, scroll) change nothing.
  void didUpdate(const KLineTheme& theme, const KlineVOPtr& latest, const KlineVOPtr& previousLatest);
  // Cancels the pending hide.
  void dispose();

  [[nodiscard]] bool showLight() const { return _showLight; }
  [[nodiscard]] double lastPrice() const { return _lastPrice; }
  [[nodiscard]] QColor color() const { return _color; }

  // Rise when the latest price is above the one before it, fall when below,
  // else `fallback`.
  [[nodiscard]] static QColor colorFor(const KLineTheme& theme, const KlineVOPtr& latest,
                                       const KlineVOPtr& previousLatest, const QColor& fallback);

private:
  void show();
  void setShowLight(bool show);

  clock::Clock& _clock;
  std::function<void()> _rebuild;
  bool _started = false;
  double _lastPrice = kNaN;
  QColor _color;
  bool _showLight = false;
  KlineVOPtr _seenLatest;
  clock::Timer _timer;
};

class BreathingLightWidget final : public QWidget {
  Q_OBJECT

public:
  // `painter` answers the painter of the frame being drawn (none before the
  // first frame).
  BreathingLightWidget(std::function<const StockCandlePainter*()> painter, QWidget* parent = nullptr,
                       clock::Clock& clock = clock::defaultClock());
  ~BreathingLightWidget() override;

  // Called by the surface after each frame's painter is built.
  void didUpdate(const KlineVOPtr& latest, const KlineVOPtr& previousLatest);

  [[nodiscard]] const BreathingLightState& state() const { return _state; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::function<const StockCandlePainter*()> _painter;
  BreathingLightState _state;
  KlineVOPtr _previousLatest;
};

}  // namespace qorvi::kline
