// The drawing and input surface of a K-line chart. Every paint builds a new
// painter from the two view models; the breathing light (time sharing) and
// the zoom buttons (candles) sit over it. Mouse, wheel, drag, touch and tap
// input become actions of the chart model; the keys come through the hot-key
// container.
//
// Input: the house mouse detector gives enter, hover, exit, double click and
// the wheel with its direction lock (shift turns a vertical wheel
// horizontal); the surface's own recogniser tells taps from drags: a press is
// a tap until it moves past the platform's drag distance, and the dominant
// axis of that movement picks the horizontal (scroll) or vertical (zoom)
// drag. The release velocity comes from the last 100 ms of movement. Touch
// points fill the same pointer map, so two fingers zoom.
#pragma once

#include "app/module/utils/kline_chart/component/chart/main_header.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/model/gesture_details.h"
#include "clock/clock.h"

#include <QPointF>
#include <QRegion>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>

namespace qorvi::ui {
class MouseDetector;
}

namespace qorvi::kline {

class BreathingLightWidget;
class KLineActionControllerImpl;
class RenderCacheManager;
class StockChartModel;
class StockPriceModel;

class StockPriceChart final : public QWidget {
  Q_OBJECT

public:
  // Mouse input reports pointer 0; touch points their own ids from 1.
  static constexpr int kMousePointer = 0;
  // The release velocity is read over the last 100 ms of movement; a pointer
  // that rested longer than 40 ms before the release has none.
  static constexpr qint64 kVelocityWindowMs = 100;
  static constexpr qint64 kStoppedMs = 40;

  struct Params {
    // None or true: input is handled; false: the surface only draws.
    std::optional<bool> isGestureEnabled;
    // None or true: the breathing light may show.
    std::optional<bool> isBreathingLightEnabled;
    KLineTheme theme;
    KLineEventHandler onKLineEvent;
    std::shared_ptr<RenderCacheManager> renderCacheManager;
  };

  StockPriceChart(StockPriceModel& priceModel, KLineActionControllerImpl& actionController,
                  StockChartModel& chartModel, Params params, QWidget* parent = nullptr,
                  clock::Clock& clock = clock::defaultClock());
  ~StockPriceChart() override;

  // The models changed: lays out the overlays and repaints once. While the
  // base of the frame stays as it was (only the cross line or the legends'
  // values move), only where the last and the next cross line and legend
  // texts lie is repainted; the base comes from the kept layer. A push that
  // replaced the newest bars while every scale holds repaints, besides,
  // their columns and the latest-price line.
  void rebuild();
  void setTheme(const KLineTheme& theme);

  // The painter of the last frame; none before the first paint.
  [[nodiscard]] const StockCandlePainter* painter() const { return _painter.get(); }
  // A painter for the models as they are now, laid out for `size`.
  [[nodiscard]] std::unique_ptr<StockCandlePainter> buildPainter() const;
  [[nodiscard]] bool handlesInput() const;
  [[nodiscard]] MainHeader* mainHeader() const { return _header; }
  // The painted area, which takes the presses and drags.
  [[nodiscard]] QWidget* paintArea() const;
  [[nodiscard]] BreathingLightWidget* breathingLight() const { return _light; }

  // The input handlers, callable without a window system.
  void handleEnter(QPointF local);
  void handleHover(QPointF local);
  void handleExit();
  void handleDoubleTap();
  void handleWheel(QPointF delta, bool horizontal);
  void handleTapDown(int pointer, QPointF local);
  void handleTapUp(int pointer, QPointF local);
  void handleTapCancel();
  void handleTap();
  void handleHorizontalDragStart();
  void handleHorizontalDragUpdate(const DragUpdateDetails& details);
  void handleHorizontalDragEnd(QPointF velocity);
  void handleHorizontalDragCancel();
  void handleVerticalDragUpdate(double dy);
  void handleHeaderEvent(MainHeaderEvent event);
  // The default view at scale 1.
  void handleScaleRecovery();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  class PaintArea;
  friend class PaintArea;

  // The recogniser's state of one pointer.
  enum class Drag { none, pending, horizontal, vertical, ignored };
  struct Pointer {
    int id = kMousePointer;
    QPointF down;
    QPointF last;
    Drag drag = Drag::none;
    std::deque<std::pair<qint64, QPointF>> samples;
  };

  // `dirty`: the part of the area to paint.
  void paintFrame(QPainter& painter, QSizeF size, const QRegion& dirty);
  // The part of the area the models' change repaints; none for all of it.
  [[nodiscard]] std::optional<QRegion> overlayChange();
  void layoutOverlays();
  // `timeMs`: the event's own time stamp, so a burst of queued events still
  // gives the velocity the hand had.
  void pointerDown(int id, QPointF local, qint64 timeMs);
  void pointerMove(int id, QPointF local, qint64 timeMs);
  void pointerUp(int id, QPointF local, qint64 timeMs);
  [[nodiscard]] QPointF releaseVelocity(const Pointer& pointer, qint64 releaseMs) const;
  [[nodiscard]] bool isTimeSharing() const;
  [[nodiscard]] const KlineBars& bars() const;
  void stopFling();
  void loadMore();

  StockPriceModel& _price;
  KLineActionControllerImpl& _actions;
  StockChartModel& _chart;
  Params _params;
  clock::Clock& _clock;
  PaintArea* _area = nullptr;
  ui::MouseDetector* _detector = nullptr;
  MainHeader* _header = nullptr;
  BreathingLightWidget* _light = nullptr;
  std::unique_ptr<StockCandlePainter> _painter;
  // The base and the overlay's place of the last painted frame, and of the
  // frame the last rebuild asked for.
  struct Shown;
  struct Expected;
  std::unique_ptr<Shown> _shown;
  std::unique_ptr<Expected> _expected;
  // The surface fixed its own height to a main height's layout.
  bool _fixedHeight = false;
  std::vector<Pointer> _pointers;
};

}  // namespace qorvi::kline
