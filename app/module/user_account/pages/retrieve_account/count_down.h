// The resend countdown of the SMS code step: counts down from its length one
// second at a time; at 0 its label takes taps, which ask for a new code and
// start it again when one went out.
#pragma once

#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

namespace qorvi::module::user_account {

class CountDown final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    int length = 60;
    // The label for the seconds left.
    std::function<QWidget*(QWidget* parent, int remaining)> label;
    std::function<void()> onEnd;
    std::function<QCoro::Task<bool>()> onResend;
  };

  explicit CountDown(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] int remaining() const { return _remaining; }
  [[nodiscard]] bool running() const { return _timer.active(); }
  // Does nothing while the timer runs.
  void startCountDown();
  // A tap on the label (only at 0).
  void tapLabel();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void tick();
  void rebuild();

  Options _options;
  clock::Clock& _clock;
  clock::Timer _timer;
  int _remaining;
  QWidget* _label = nullptr;
  bool _resending = false;
};

}  // namespace qorvi::module::user_account
