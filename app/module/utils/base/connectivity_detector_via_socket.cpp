#include "app/module/utils/base/connectivity_detector_via_socket.h"

#include "app/core/utils/socket_status_detector.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "native_bridge/reachbility_manager.h"
#include "statistic/messages.h"
#include "statistic/statistics_manager.h"

#include <exception>

namespace qorvi::module {

using app_lifecycle::AppLifecycleState;

namespace {

bool isForegroundState(AppLifecycleState state) {
  return state == AppLifecycleState::resumed || state == AppLifecycleState::inactive;
}

void reportToStatistics(const QString& name) {
  // Before statistics starts there is no manager and the event is dropped.
  (void)statistic::StatisticsManager4Event::reportEvent(statistic::StatisticsManager::current(), name);
}

}  // namespace

ConnectivityDetectorViaSocket::ConnectivityDetectorViaSocket() : ConnectivityDetectorViaSocket(Services{}) {}

ConnectivityDetectorViaSocket::ConnectivityDetectorViaSocket(Services services) : _services(std::move(services)) {
  if (!_services.reachability) _services.reachability = &native_bridge::ReachbilityManager::shared();
  if (!_services.lifecycle) _services.lifecycle = &app_lifecycle::AppLifecycle::shared();
  if (!_services.report) _services.report = reportToStatistics;
}

ConnectivityDetectorViaSocket::~ConnectivityDetectorViaSocket() {
  *_alive = false;
  if (_cancelReachability) _cancelReachability();
  if (_lifecycleHandle != 0) _services.lifecycle->removeObserver(_lifecycleHandle);
}

ConnectivityDetectorViaSocket& ConnectivityDetectorViaSocket::instance() {
  static auto* detector = new ConnectivityDetectorViaSocket();
  return *detector;
}

void ConnectivityDetectorViaSocket::init() {
  if (_started) return;
  _started = true;
  _foreground = isForegroundState(_services.lifecycle->state());
  _lifecycleHandle =
      _services.lifecycle->addObserver([this](AppLifecycleState state) { didChangeAppLifecycleState(state); });
  // The operating system's path does not look at the sockets.
  try {
    _cancelReachability = _services.reachability->subscribe([this](const native_bridge::ReachabilityReport& kinds) {
      if (_lastKinds && *_lastKinds == kinds) return;
      _lastKinds = kinds;
      ++_evidence;
      handleConnectStatus(native_bridge::hasNetwork(kinds));
    });
  } catch (const std::exception& e) {
    // No platform in this engine: the sockets alone decide.
    app_core::QORVLog::warning(QStringLiteral("connectivity: no OS reports: ") + QString::fromUtf8(e.what()));
  }
  // Both replay their latest value; the first listen gives the start value.
  _socketSub = core::SocketStatusDetector::instance().stream().distinct().listen([this](const bool&) { onSocketsChanged(); });
  _mqttSub = core::MqttStatusDetector::instance().stream().distinct().listen([this](const bool&) { onSocketsChanged(); });
  _reportSub = _published.stream().listen([this](const bool& online) { report(online); });
}

void ConnectivityDetectorViaSocket::onSocketsChanged() {
  checkWithHardware(core::SocketStatusDetector::instance().value() || core::MqttStatusDetector::instance().value());
}

void ConnectivityDetectorViaSocket::checkWithHardware(bool socketsAlive) {
  const quint64 evidence = ++_evidence;
  async::spawn([this, socketsAlive, evidence, alive = std::weak_ptr<bool>(_alive)]() -> QCoro::Task<void> {
    QCoro::Task<bool> hardware = getHardwareConnectedStatus();
    const bool connected = co_await std::move(hardware);
    if (alive.expired() || evidence != _evidence) co_return;
    handleConnectStatus(socketsAlive && connected);
  });
}

QCoro::Task<bool> ConnectivityDetectorViaSocket::getHardwareConnectedStatus() {
  std::optional<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> kinds;
  try {
    QCoro::Task<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> status =
        _services.reachability->status();
    kinds = co_await std::move(status);
  } catch (const std::exception& e) {
    kinds = native_bridge::PlatformResult<native_bridge::ReachabilityReport>(
        native_bridge::PlatformError{QStringLiteral("unavailable"), QString::fromUtf8(e.what())});
  }
  if (!*kinds) {
    // A platform that cannot tell counts as connected.
    app_core::QORVLog::debug(QStringLiteral("connectivity: kinds unknown (%1)").arg(kinds->error().message));
    co_return true;
  }
  co_return native_bridge::hasNetwork(**kinds);
}

void ConnectivityDetectorViaSocket::handleConnectStatus(bool connected) {
  if (connected) {
    _offlineTimer.reset();
    _published.add(true);
    return;
  }
  if (!_foreground || _offlineTimer) return;
  clock::Clock& clock = _services.clock ? *_services.clock : clock::defaultClock();
  _offlineTimer = clock.singleShot(kOfflineDelay, [this] {
    // Forgotten as it fires, so the next loss after a return starts afresh.
    clock::Timer fired = std::move(*_offlineTimer);
    _offlineTimer.reset();
    if (_foreground) _published.add(false);
  });
}

void ConnectivityDetectorViaSocket::didChangeAppLifecycleState(AppLifecycleState state) {
  const bool wasForeground = _foreground;
  _foreground = isForegroundState(state);
  if (!_foreground || wasForeground) return;
  checkWithHardware(core::MqttStatusDetector::instance().value() || core::SocketStatusDetector::instance().value());
}

void ConnectivityDetectorViaSocket::report(bool online) {
  if (_lastReported == online) return;
  _lastReported = online;
  try {
    _services.report(QString::fromUtf8(online ? kOnlineEvent : kOfflineEvent));
  } catch (...) {
    app_core::QORVLog::debug(QStringLiteral("connectivity: the report failed"));
  }
}

}  // namespace qorvi::module
