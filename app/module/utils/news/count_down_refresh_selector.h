// The bar above the 7×24 time line: a check box labelled with the seconds
// left to the next automatic refresh, and a refresh icon. While the box is
// ticked the count runs 60 … 0 each second and then refreshes (every 61
// seconds); unticked, the count freezes; ticking it again starts from 60.
// The icon refreshes at once and sets the count to 60 without touching the
// ticks.
#pragma once

#include "clock/clock.h"

#include <QWidget>
#include <functional>

namespace qorvi::module::news {

class CountDownRefreshSelector final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPeriod = 60;

  CountDownRefreshSelector(std::function<void()> onCountDownEnd, std::function<void()> onManualRefresh,
                           clock::Clock& clock = clock::defaultClock(), QWidget* parent = nullptr);
  ~CountDownRefreshSelector() override;

  [[nodiscard]] int secondsLeft() const { return _secondsLeft; }
  [[nodiscard]] bool isAutomatic() const { return _automatic; }
  [[nodiscard]] bool isTimerRunning() const { return _timer.active(); }
  // What the label shows now ("37秒后刷新").
  [[nodiscard]] QString countText() const;

  // The check box or its text tapped.
  void toggleAutomatic();
  // The refresh icon tapped.
  void refreshNow();

  // Where the check group and the icon are, for taps and tests.
  [[nodiscard]] QRectF checkGroupRect() const;
  [[nodiscard]] QRectF refreshIconRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void setTimer();
  void onTick();

  std::function<void()> _onCountDownEnd;
  std::function<void()> _onManualRefresh;
  clock::Clock& _clock;
  clock::Timer _timer;
  int _secondsLeft = kPeriod;
  bool _automatic = true;
  // Shown until the next rebuild (a tick or a toggle).
  int _shownSeconds = kPeriod;
};

}  // namespace qorvi::module::news
