// The machine's network reachability for the market-data sockets and the
// screens that react when the network comes back.
#pragma once

#include "native_bridge/connectivity_type.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::native_bridge {

class ConnectivityPlatform;

class ReachbilityManager final {
public:
  using Listener = std::function<void(const ReachabilityReport&)>;
  // Ends the subscription; calling it again does nothing.
  using Cancel = std::function<void()>;

  // A null platform means ConnectivityPlatform::instance() at each use.
  explicit ReachbilityManager(std::shared_ptr<ConnectivityPlatform> platform = {});
  ~ReachbilityManager();
  ReachbilityManager(const ReachbilityManager&) = delete;
  ReachbilityManager& operator=(const ReachbilityManager&) = delete;

  // The engine's instance, made on first use.
  [[nodiscard]] static ReachbilityManager& shared();

  [[nodiscard]] QCoro::Task<PlatformResult<ReachabilityReport>> status();

  // `listener` hears every later report until the returned function is called,
  // or until the platform reports an error (the subscription ends there).
  [[nodiscard]] Cancel subscribe(Listener listener);

private:
  [[nodiscard]] std::shared_ptr<ConnectivityPlatform> platform() const;

  std::shared_ptr<ConnectivityPlatform> _platform;
};

}  // namespace qorvi::native_bridge
