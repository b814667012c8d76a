// Calls back whenever the machine reports connectivity with a connected kind
// (wifi, ethernet, mobile, bluetooth or vpn): each such report counts, not only
// a change from offline, so a switch from wifi to ethernet calls again.
#pragma once

#include "app/widgets/watchers/single_child_host.h"
#include "native_bridge/reachbility_manager.h"

#include <functional>

namespace qorvi::ui {

class ReachabilityBuilder final : public SingleChildHost {
  Q_OBJECT

public:
  ReachabilityBuilder(QWidget* child, std::function<void()> onReachable,
                      native_bridge::ReachbilityManager& manager = native_bridge::ReachbilityManager::shared(),
                      QWidget* parent = nullptr);
  ~ReachabilityBuilder() override;

  [[nodiscard]] static bool isConnected(const native_bridge::ReachabilityReport& report);

private:
  std::function<void()> _onReachable;
  native_bridge::ReachbilityManager::Cancel _reachabilitySubscribed;
};

// `child` wrapped so that `onReachable` runs whenever the network is reported
// connected.
[[nodiscard]] ReachabilityBuilder* onNetworkConnected(QWidget* child, std::function<void()> onReachable);

}  // namespace qorvi::ui
