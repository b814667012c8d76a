// The launch queue: the pop-ups that may follow start-up (first-launch guide,
// splash, upgrade prompt, operation activities), asked in descending priority
// and shown one at a time. The home page hosts it: it draws the current page
// pop-up and calls onNavigationBarVisibilityChanged when it becomes visible,
// when a page pop-up was shown, and after a route above it was popped.
//
// A needShow or handler that fails is reported and never stalls the queue: a
// failing needShow counts as false, a failing handler ends its pop-up for the
// run, and the showing flag is cleared on every path.
#pragma once

#include "app/module/launch_manager/launch_popup.h"
#include "async/completer.h"
#include "state/change_notifier.h"
#include "streams/broadcast_stream.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::module {

class LaunchPopupManager final {
public:
  using PopupPtr = std::shared_ptr<LaunchPopup>;

  // Made on first use with the guide, splash, upgrade and activity pop-ups
  // (the activity list starts loading then).
  [[nodiscard]] static LaunchPopupManager& instance();
  // Drops the instance (tests that start over).
  static void resetInstance();

  // Empty; the instance registers the four.
  LaunchPopupManager();
  ~LaunchPopupManager();
  LaunchPopupManager(const LaunchPopupManager&) = delete;
  LaunchPopupManager& operator=(const LaunchPopupManager&) = delete;

  // Appends, then sorts.
  void registeLaunchPopup(PopupPtr popup);
  // Descending priority; equal priorities keep their order.
  void sortPopup();

  // Start-up's choice: the first guide or splash pop-up, not yet done, that
  // needs showing becomes the current one. Dialog pop-ups are not asked.
  QCoro::Task<void> initCurrentPopup();
  // The first pop-up, in queue order, not done whose needShow says true.
  [[nodiscard]] QCoro::Task<PopupPtr> next();
  // Shows the current pop-up (or the next one) and waits for it; completes
  // the finished signal when nothing is left. Returns at once while another
  // call shows one, and for good once finished.
  QCoro::Task<void> showPopup(QWidget* context);
  QCoro::Task<void> onNavigationBarVisibilityChanged(QWidget* context, bool visible);

  // Null, or the pop-up being shown; the host draws the page pop-ups.
  [[nodiscard]] state::ValueNotifier<PopupPtr>& currentPopup() { return _current; }
  // Completed when no pop-up is left to show.
  [[nodiscard]] const async::Completer<void>& finished() const { return _finished; }
  [[nodiscard]] bool isShowing() const { return _showing; }
  // Each pop-up after it was handled.
  [[nodiscard]] streams::Stream<PopupPtr> shown() const { return _shown.stream(); }
  [[nodiscard]] const std::vector<PopupPtr>& queue() const { return _queue; }

private:
  [[nodiscard]] static QCoro::Task<bool> askNeedShow(PopupPtr popup);

  state::ValueNotifier<PopupPtr> _current{nullptr};
  async::Completer<void> _finished;
  std::vector<PopupPtr> _queue;
  bool _showing = false;
  streams::BroadcastStream<PopupPtr> _shown;
};

}  // namespace qorvi::module
