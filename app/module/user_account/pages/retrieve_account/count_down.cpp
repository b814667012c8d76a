#include "app/module/user_account/pages/retrieve_account/count_down.h"

#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace qorvi::module::user_account {

CountDown::CountDown(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _options(std::move(options)), _clock(clock), _remaining(_options.length) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  startCountDown();
  rebuild();
}

void CountDown::startCountDown() {
  if (_timer.active()) return;
  _remaining = _options.length;
  _timer = _clock.repeating(std::chrono::seconds(1), [this] { tick(); });
  rebuild();
}

void CountDown::tick() {
  if (_remaining < 1) {
    _timer.stop();
    if (_options.onEnd) _options.onEnd();
    return;
  }
  --_remaining;
  rebuild();
}

void CountDown::rebuild() {
  if (_label) {
    layout()->removeWidget(_label);
    _label->deleteLater();
    _label = nullptr;
  }
  if (_options.label) {
    _label = _options.label(this, _remaining);
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout()->addWidget(_label);
  }
  setCursor(_remaining < 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateGeometry();
}

QSize CountDown::sizeHint() const { return _label ? _label->sizeHint() : QSize(0, 0); }

void CountDown::tapLabel() {
  if (_remaining >= 1 || _resending || !_options.onResend) return;
  _resending = true;
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> sent = _options.onResend();
    const bool ok = co_await std::move(sent);
    if (!alive) co_return;
    _resending = false;
    if (ok) startCountDown();
  });
}

void CountDown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tapLabel();
}

}  // namespace qorvi::module::user_account
