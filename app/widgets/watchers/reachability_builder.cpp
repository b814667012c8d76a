#include "app/widgets/watchers/reachability_builder.h"

#include <QPointer>
#include <algorithm>

namespace qorvi::ui {

bool ReachabilityBuilder::isConnected(const native_bridge::ReachabilityReport& report) {
  using native_bridge::ConnectivityType;
  return std::any_of(report.begin(), report.end(), [](ConnectivityType t) {
    return t == ConnectivityType::wifi || t == ConnectivityType::ethernet || t == ConnectivityType::mobile ||
           t == ConnectivityType::bluetooth || t == ConnectivityType::vpn;
  });
}

ReachabilityBuilder::ReachabilityBuilder(QWidget* child, std::function<void()> onReachable,
                                         native_bridge::ReachbilityManager& manager, QWidget* parent)
    : SingleChildHost(child, parent), _onReachable(std::move(onReachable)) {
  QPointer<ReachabilityBuilder> self = this;
  _reachabilitySubscribed = manager.subscribe([self](const native_bridge::ReachabilityReport& report) {
    if (self && self->_onReachable && isConnected(report)) self->_onReachable();
  });
}

ReachabilityBuilder::~ReachabilityBuilder() {
  if (_reachabilitySubscribed) _reachabilitySubscribed();
}

ReachabilityBuilder* onNetworkConnected(QWidget* child, std::function<void()> onReachable) {
  return new ReachabilityBuilder(child, std::move(onReachable));
}

}  // namespace qorvi::ui
