#include "app/module/utils/no_net_tip/net_status_detector.h"

#include "clock/clock.h"

namespace qorvi::module {

NetStatusDetector::NetStatusDetector(streams::Stream<bool> online, clock::Clock& clock, QObject* parent)
    : view_model::ViewModelNotifier(parent), _stream(std::move(online)), _clock(clock) {}

NetStatusDetector::~NetStatusDetector() { dispose(); }

void NetStatusDetector::initState() {
  if (_subscribed) return;
  _subscribed = true;
  _subscription = _stream.listen([this](const bool& online) {
    // Only a value that no newer one overtook within the debounce counts.
    _debounce = _clock.singleShot(kDebounce, [this, online] { take(online); });
  });
}

void NetStatusDetector::dispose() {
  _subscription.cancel();
  _debounce.stop();
  view_model::ViewModelNotifier::dispose();
}

void NetStatusDetector::take(bool online) {
  if (online) {
    _dismiss();
  } else {
    _show();
  }
}

void NetStatusDetector::_show() {
  _online = false;
  notifyListeners();
}

void NetStatusDetector::_dismiss() {
  _online = true;
  notifyListeners();
}

}  // namespace qorvi::module
