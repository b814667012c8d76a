// Where reachability reports come from. One instance per engine; tests put
// their own in place.
#pragma once

#include "native_bridge/connectivity_type.h"
#include "streams/publish_subject.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::host {
class BinaryMessenger;
class MethodChannel;
}  // namespace qorvi::host

namespace qorvi::native_bridge {

class ConnectivityPlatform {
public:
  virtual ~ConnectivityPlatform() = default;

  [[nodiscard]] virtual QCoro::Task<PlatformResult<ReachabilityReport>> checkConnectivity() = 0;
  // One report per change of the active kinds, or an error for a change the
  // platform could not describe.
  [[nodiscard]] virtual streams::Stream<PlatformResult<ReachabilityReport>> onConnectivityChanged() = 0;

  // A MethodChannelConnectivity on the engine's default messenger, made at
  // first use (throws when App's entry has not set the messenger yet).
  [[nodiscard]] static std::shared_ptr<ConnectivityPlatform> instance();
  // Replaces the instance; null goes back to the default at next use.
  static void setInstance(std::shared_ptr<ConnectivityPlatform> platform);
};

// The launcher's "connectivity" plug-in: "check" answers the active kinds,
// and it calls "onChanged" with them on "connectivity_status" after a change.
class MethodChannelConnectivity final : public ConnectivityPlatform {
public:
  explicit MethodChannelConnectivity(host::BinaryMessenger& messenger);
  ~MethodChannelConnectivity() override;

  [[nodiscard]] QCoro::Task<PlatformResult<ReachabilityReport>> checkConnectivity() override;
  [[nodiscard]] streams::Stream<PlatformResult<ReachabilityReport>> onConnectivityChanged() override {
    return _changes.stream();
  }

private:
  std::unique_ptr<host::MethodChannel> _check;
  std::unique_ptr<host::MethodChannel> _status;
  streams::PublishSubject<PlatformResult<ReachabilityReport>> _changes;
};

}  // namespace qorvi::native_bridge
