#include "streams/event_bus.h"

#include <QCoreApplication>

namespace qorvi::streams {

EventBus::EventBus() : _core(std::make_shared<detail::QueuedCore<EventEnvelope>>()) {}

EventBus::~EventBus() { _core->dispose(); }

Subscription EventBus::onAny(std::function<void(const EventEnvelope&)> handler) {
  assertOwnerThread();
  return _core->listen(std::move(handler), {});
}

void EventBus::assertOwnerThread() const {
  // The bus has no locks: firing or subscribing from another thread is a bug.
  Q_ASSERT_X(QThread::currentThread() == _core->ownerThread(), "EventBus", "used off its owning thread");
}

}  // namespace qorvi::streams
