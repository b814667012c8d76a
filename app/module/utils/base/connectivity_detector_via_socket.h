// One online/offline state for the engine, from what it already hears: the
// operating system's active connection kinds, the market sockets and the push
// connection. Offline is published only after the loss has lasted 5 s in the
// foreground; online at once. Every change of the published state is
// reported to the usage statistics.
//
// Foreground means active or inactive: each window is its own process, so the
// main engine is merely inactive while a sub-window has the focus. Only hidden
// or suspended counts as background.
#pragma once

#include "native_bridge/connectivity_type.h"
#include "streams/replay_latest_subject.h"
#include "streams/subscription.h"
#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::native_bridge {
class ReachbilityManager;
}
namespace qorvi::app_lifecycle {
class AppLifecycle;
enum class AppLifecycleState;
}
namespace qorvi::clock {
class Clock;
}

namespace qorvi::module {

class ConnectivityDetectorViaSocket final {
public:
  static constexpr std::chrono::milliseconds kOfflineDelay{5000};
  static constexpr char kOnlineEvent[] = "网络恢复连接";
  static constexpr char kOfflineEvent[] = "网络未连接";

  // What the detector listens to; a null member takes the engine's own.
  struct Services {
    native_bridge::ReachbilityManager* reachability = nullptr;
    app_lifecycle::AppLifecycle* lifecycle = nullptr;
    clock::Clock* clock = nullptr;
    // Empty: a usage-statistics event, dropped while statistics is not up.
    std::function<void(const QString& name)> report;
  };

  ConnectivityDetectorViaSocket();
  explicit ConnectivityDetectorViaSocket(Services services);
  ~ConnectivityDetectorViaSocket();
  ConnectivityDetectorViaSocket(const ConnectivityDetectorViaSocket&) = delete;
  ConnectivityDetectorViaSocket& operator=(const ConnectivityDetectorViaSocket&) = delete;

  // The engine's detector; lives as long as the engine.
  [[nodiscard]] static ConnectivityDetectorViaSocket& instance();

  // Starts listening; a second call does nothing.
  void init();

  [[nodiscard]] streams::Stream<bool> stream() const { return _published.stream(); }
  [[nodiscard]] bool isOnline() const { return _published.valueOrNull().value_or(true); }

  // One piece of evidence: true publishes online at once, false starts the
  // offline timer in the foreground.
  void handleConnectStatus(bool connected);
  // Any active kind but none; a platform that cannot tell counts as connected.
  QCoro::Task<bool> getHardwareConnectedStatus();
  void didChangeAppLifecycleState(app_lifecycle::AppLifecycleState state);

  [[nodiscard]] bool isForeground() const { return _foreground; }
  [[nodiscard]] bool offlineTimerPending() const { return _offlineTimer.has_value(); }

private:
  void onSocketsChanged();
  // Hardware AND the given socket evidence, applied unless newer evidence
  // overtook it while the platform answered.
  void checkWithHardware(bool socketsAlive);
  void report(bool online);

  Services _services;
  streams::ReplayLatestSubject<bool> _published{true};
  std::optional<bool> _lastReported;
  std::optional<clock::Timer> _offlineTimer;
  bool _foreground = true;
  bool _started = false;
  std::optional<native_bridge::ReachabilityReport> _lastKinds;
  std::function<void()> _cancelReachability;
  streams::Subscription _socketSub;
  streams::Subscription _mqttSub;
  streams::Subscription _reportSub;
  int _lifecycleHandle = 0;
  quint64 _evidence = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module
