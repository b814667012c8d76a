// The bottom bar's rotating column: one 32-high market row in view at a
// time, stepping to the next every 5 s while rotation is on and no K-line
// pop-up is open; fixed on the chosen market otherwise. The column's timer
// and subscription end with it, so a late tick or animation touches nothing.
#pragma once

#include "clock/timer.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <vector>

class QVariantAnimation;

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::main {

class BottomBarViewModel;

class VerticalScollableWidget final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kItemHeight = 32;
  static constexpr std::chrono::milliseconds kAnimation{50};

  VerticalScollableWidget(std::vector<QWidget*> rows, BottomBarViewModel& viewModel, clock::Clock& clock,
                          std::chrono::seconds interval = std::chrono::seconds(5), QWidget* parent = nullptr);
  ~VerticalScollableWidget() override;

  [[nodiscard]] int rowIndex() const { return _rowIndex; }
  [[nodiscard]] int offset() const { return _offset; }
  [[nodiscard]] bool rotating() const { return _rotationTimer.active(); }
  [[nodiscard]] int length() const { return int(_rows.size()); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void startTimer();
  void cancelTimer();
  void step();
  void follow();
  void animateTo(int offset, std::function<void()> done = {});
  void setOffset(int offset);

  std::vector<QWidget*> _rows;
  BottomBarViewModel& _viewModel;
  clock::Clock& _clock;
  std::chrono::seconds _interval;
  clock::Timer _rotationTimer;
  streams::Subscription _popupSubscription;
  QPointer<QVariantAnimation> _animation;
  int _rowIndex = 0;
  int _offset = 0;
};

}  // namespace qorvi::module::main
