// The market-data service of one window engine. This holds its configuration;
// the cache, sockets and HTTP adapters start from it.
#pragma once

#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_listeners.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

class QuoteService final {
public:
  // One per engine, created on first use.
  [[nodiscard]] static QuoteService& shared();

  // Start-up: stores a new environment, resets the quote rights to the
  // default (delayed everywhere until the permissions sync) and stores the
  // socket headers, all before the first suspension; then readies the quote
  // cache and, in the main window, starts the market sockets. A second call
  // re-creates the configuration and moves the sockets to `env`.
  static QCoro::Task<void> initialize(Env env, std::optional<ConnectHeaders> connectCommonHeaders = std::nullopt);
  // A new environment; rights and headers are kept; each socket whose host
  // changes reconnects there.
  static void switchEnv(Env env);
  // Stores `config` unless it equals the one in force, then re-applies every
  // subscription under it; true when it changed.
  static bool syncQuoteRightConf(const QuoteRightConfig& config);

  // Observers of market pushes (registered in this engine's hub, whose sink
  // is the socket manager; in a sub-window through the quote relay). The token owns an observer given as a shared_ptr;
  // for one passed by reference it only offers `dispose`.
  static ObserverToken addObserver(SocketObserver& observer);
  [[nodiscard]] static ObserverToken addObserver(const std::shared_ptr<SocketObserver>& observer);
  // One registration less.
  static void removeObserver(SocketObserver& observer);
  // A listener for `subscriptions`; it lives as long as the handle.
  [[nodiscard]] static ObserverHandle subscribeWithListener(
      std::vector<Subscriber> subscriptions, InnerObserver::OnPush onPush,
      InnerObserver::OnQuoteReset onQuoteReset = {}, InnerObserver::OnStateChanged onStateChanged = {},
      InnerObserver::ShouldSubscribeOnConnected shouldSubscribeOnConnected = {});
  // Called with the market whenever the server resets its quotes.
  [[nodiscard]] static ObserverToken addQuoteResetListener(std::function<void(MarketType)> onQuoteReset);

  [[nodiscard]] ObserverHub& observerHub() { return *_observerHub; }

  // Each raises QuoteConfigurationUnsetError before initialize.
  [[nodiscard]] const EnvConfig& envConfig() const;
  [[nodiscard]] const QuoteRightConfig& quoteRightConfig() const;
  // Empty until initialize.
  [[nodiscard]] const ConnectHeaders& connectCommonHeaders() const { return _connectCommonHeaders; }

  // Back to the state before initialize (tests; a fresh engine starts so).
  void resetForTesting();

  QuoteService() = default;
  QuoteService(const QuoteService&) = delete;
  QuoteService& operator=(const QuoteService&) = delete;

private:
  std::optional<EnvConfig> _envConfig;
  std::optional<QuoteRightConfig> _quoteRightConfig;
  ConnectHeaders _connectCommonHeaders;
  std::shared_ptr<ObserverHub> _observerHub = ObserverHub::create();
};

}  // namespace qorvi::quote
