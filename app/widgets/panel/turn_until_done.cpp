#include "app/widgets/panel/turn_until_done.h"

#include "frame/frame_clock.h"
#include "frame/frame_phase.h"
#include "frame/ticker.h"

#include <cmath>

namespace qorvi::ui {

TurnUntilDone::TurnUntilDone(QWidget* widget) : _widget(widget) {}

TurnUntilDone::~TurnUntilDone() = default;

bool TurnUntilDone::start() {
  if (_turning || !_widget) return false;
  _turning = true;
  _finishing = false;
  if (!_ticker) {
    _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(_widget),
                                              [this](std::chrono::milliseconds elapsed) { onTick(elapsed); });
  }
  _ticker->start();
  return true;
}

void TurnUntilDone::finish() {
  // The turn runs out after the next frame.
  frame::addPostFrameCallback([this, alive = _widget] {
    if (alive) _finishing = true;
  });
}

void TurnUntilDone::onTick(std::chrono::milliseconds elapsed) {
  const qreal turns = static_cast<qreal>(elapsed.count()) / static_cast<qreal>(kTurn.count());
  const qreal next = turns - std::floor(turns);
  // A finishing turn stops where a turn ends.
  if (_finishing && next < _turn) {
    _ticker->stop();
    _turn = 0;
    _turning = false;
    _finishing = false;
  } else {
    _turn = next;
  }
  if (_widget) _widget->update();
}

}  // namespace qorvi::ui
