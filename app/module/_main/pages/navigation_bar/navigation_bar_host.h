// What the tab layout's root page asks of the launch queue and the upgrade
// check, which belong to other feature modules: the composition root fills it.
// With nothing filled the bar shows its tabs and starts no pop-up.
#pragma once

#include "streams/stream.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <functional>

class QObject;
class QWidget;

namespace qorvi::module::main2 {

struct NavigationBarHost {
  // Tells the queue whether the bar is visible; it shows the next due pop-up
  // when true.
  std::function<void(QWidget* context, bool visible)> visibilityChanged;
  // The queue's current page pop-up (splash or guide) built under `parent`;
  // null when there is none.
  std::function<QWidget*(QWidget* parent)> buildPopupPage;
  // Calls `changed` after each change of the current pop-up while `context` lives.
  std::function<void(QObject* context, std::function<void()> changed)> listenCurrentPopup;
  // Each handled pop-up, as whether it was a page pop-up (splash or guide).
  std::function<streams::Subscription(std::function<void(bool page)>)> listenShown;
  // Whether the queue has shown all it will; `queueDone` completes then.
  std::function<bool()> queueFinished;
  std::function<QCoro::Task<void>()> queueDone;
  // Connected (true) or not; empty: the engine's connectivity detector.
  std::function<streams::Stream<bool>()> connectivity;
  // Loads the grey-market list; empty: the engine's grey-market state.
  std::function<void()> fetchGreyMarketList;

  static void set(NavigationBarHost host);
  [[nodiscard]] static const NavigationBarHost& get();
};

}  // namespace qorvi::module::main2
