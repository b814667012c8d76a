// Live quotes for a benchmark: the simulator on a thread of its own, this
// process pointed at it as the main window is (deployment settings, its CA,
// the application resumed), and the market sockets connected.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "json/json.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>
#include <functional>
#include <optional>

namespace qorvi::bench {

// Counts the snapshot pushes of some symbols while `recording`, as a screen's
// observer of them would see them.
class SnapshotPushCounter final : public quote::SocketObserver {
public:
  explicit SnapshotPushCounter(QStringList symbols) {
    quote::Subscriber s;
    s.cmd = quote::MessageReqCmd::subscribeSnapshot;
    s.type = quote::Sb2Type::stock;
    s.market = quote::MarketType::hk;
    s.symbols = std::move(symbols);
    _subs.push_back(std::move(s));
  }
  [[nodiscard]] std::vector<quote::Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const quote::Dispatcher&) override { pushes += recording ? 1 : 0; }
  bool recording = false;
  qint64 pushes = 0;

private:
  std::vector<quote::Subscriber> _subs;
};

// Starts `simulator` and points this process at it. Empty when ready, else why not.
inline QString useSimulatorThread(sim::SimulatorThread& simulator) {
  QString error;
  if (!simulator.start(&error)) return error.isEmpty() ? QStringLiteral("the simulator did not start") : error;
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.simulator().localSettings()),
                                                         simulator.simulator().stateDir(), QStringLiteral("sim"));
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.simulator().caCertificate()});
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
  return {};
}

// Runs the event loop until the Hong Kong market socket is connected; false
// when `timeoutMs` passed first.
inline bool waitForMarketSocket(int timeoutMs = 20000) {
  return waitFor([] {
    const quote::WebSocketChannel* ch = quote::SocketManager::shared().channel(quote::MarketType::hk);
    return ch && ch->state() == quote::ChannelConnectionState::connected;
  }, timeoutMs);
}

// The whole start of a live-quote benchmark: this process as the main window
// with its log quiet, the simulator started and pointed at, the quote service
// started (kept by `starting`) and the Hong Kong socket connected. Empty when
// ready, else why not.
inline QString startLiveQuotes(sim::SimulatorThread& simulator, std::optional<QCoro::Task<void>>& starting) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  if (const QString error = useSimulatorThread(simulator); !error.isEmpty()) return error;
  starting.emplace(quote::QuoteService::initialize(quote::Env::dev));
  if (!waitForMarketSocket()) return QStringLiteral("the market socket did not connect");
  return {};
}

// startLiveQuotes with real-time Hong Kong quotes for this process's user.
inline QString startLiveHongKongQuotes(sim::SimulatorThread& simulator, std::optional<QCoro::Task<void>>& starting) {
  if (QString error = startLiveQuotes(simulator, starting); !error.isEmpty()) return error;
  quote::QuoteService::syncQuoteRightConf(
      quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
  return {};
}

// The simulator on its own thread with this process pointed at it, started
// once per process by its first caller and kept to the end; `ready` runs once
// after a good start. Null with `*error` set when it could not start.
inline sim::SimulatorThread* sharedLiveQuotes(QString* error, const std::function<void()>& ready = {}) {
  static sim::SimulatorThread* simulator = nullptr;
  static std::optional<QCoro::Task<void>> starting;
  static QString failure;
  if (!simulator && failure.isEmpty()) {
    simulator = new sim::SimulatorThread();  // lives as long as the process
    failure = startLiveQuotes(*simulator, starting);
    if (failure.isEmpty() && ready) ready();
  }
  *error = failure;
  return failure.isEmpty() ? simulator : nullptr;
}

}  // namespace qorvi::bench
