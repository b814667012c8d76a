// The page-jump channel of an engine. It always has a current event (at first
// a plain PageEvent); a new listener receives it first, then each later one.
// Publishing is asynchronous: listeners hear an event on a later turn of the
// loop, in publishing order.
#pragma once

#include "app/core/controller/page_event.h"
#include "streams/replay_latest_subject.h"
#include "streams/subscription.h"

#include <QObject>
#include <functional>

namespace qorvi::controller {

class PageJumpController final {
public:
  [[nodiscard]] static PageJumpController& shared();

  PageJumpController();
  PageJumpController(const PageJumpController&) = delete;
  PageJumpController& operator=(const PageJumpController&) = delete;

  // Makes the event current and delivers it to the listeners.
  void publishEvent(PageEventPtr event);
  // The caller keeps the subscription and drops it when it goes.
  [[nodiscard]] streams::Subscription addEventListener(std::function<void(const PageEventPtr&)> listener);
  // Marks the last jump consumed (publishes an EmptyPageEvent) unless it already is.
  void clearPageEvent();

  [[nodiscard]] const PageEventPtr& current() const { return _current; }

private:
  PageEventPtr _current;
  streams::ReplayLatestSubject<PageEventPtr> _events;
  // Posted deliveries die with the channel.
  QObject _context;
};

}  // namespace qorvi::controller
