#include "app/widgets/builders/date_time_builder.h"

#include <QResizeEvent>

namespace qorvi::ui {

DateTimeBuilder::DateTimeBuilder(Builder builder, OnTick onTick, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _builder(std::move(builder)), _onTick(std::move(onTick)), _clock(clock) {
  _time = _clock.nowUtc();
  _timer = _clock.repeating(kInterval, [this] { tick(); });
  rebuild();
}

QSize DateTimeBuilder::sizeHint() const { return _content ? _content->sizeHint() : QSize(); }
QSize DateTimeBuilder::minimumSizeHint() const { return _content ? _content->minimumSizeHint() : QSize(); }

void DateTimeBuilder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_content) _content->setGeometry(rect());
}

void DateTimeBuilder::tick() {
  const QDateTime now = _clock.nowUtc();
  if (_onTick) _onTick(now, _timer);
  _time = now;
  rebuild();
}

void DateTimeBuilder::rebuild() {
  delete _content.data();
  _content = _builder ? _builder(this, _time) : nullptr;
  if (_content) {
    _content->setParent(this);
    _content->setGeometry(rect());
    _content->show();
  }
  updateGeometry();
}

qint64 Countdown::elapsedSeconds(const QDateTime& start, const QDateTime& now) {
  return start.msecsTo(now) / 1000;  // truncated toward zero
}

Countdown::Countdown(QDateTime start, NormalBuilder normal, CountingBuilder counting, QWidget* parent,
                     clock::Clock& clock)
    : DateTimeBuilder(
          [start, normal, counting](QWidget* p, const QDateTime& now) -> QWidget* {
            const qint64 elapsed = elapsedSeconds(start, now);
            if (elapsed >= kSeconds || elapsed < 0) return normal ? normal(p) : nullptr;
            return counting ? counting(p, static_cast<int>(kSeconds - elapsed)) : nullptr;
          },
          [start](const QDateTime& now, clock::Timer& timer) {
            if (elapsedSeconds(start, now) >= kSeconds) timer.stop();
          },
          parent, clock) {}

}  // namespace qorvi::ui
