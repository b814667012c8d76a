// A refresh glyph's turn, once a second on its widget's frame clock: it runs
// while the work it shows is out and, once told the work is done, runs out to
// the end of the turn it is in after the next frame.
#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>

namespace qorvi::frame {
class Ticker;
}

namespace qorvi::ui {

class TurnUntilDone final {
public:
  static constexpr std::chrono::milliseconds kTurn{1000};

  // `widget` owns this and repaints on every step.
  explicit TurnUntilDone(QWidget* widget);
  ~TurnUntilDone();

  // Starts turning; false (nothing changes) while already turning.
  bool start();
  // The work is done.
  void finish();
  [[nodiscard]] bool isTurning() const { return _turning; }
  // 0 … 1 of a turn.
  [[nodiscard]] qreal turn() const { return _turn; }

private:
  void onTick(std::chrono::milliseconds elapsed);

  QPointer<QWidget> _widget;
  std::unique_ptr<frame::Ticker> _ticker;
  bool _turning = false;
  bool _finishing = false;
  qreal _turn = 0;
};

}  // namespace qorvi::ui
