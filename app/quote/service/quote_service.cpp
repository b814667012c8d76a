#include "app/quote/service/quote_service.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/socket/socket_manager.h"

#include <utility>

namespace qorvi::quote {

QuoteService& QuoteService::shared() {
  static QuoteService service;
  return service;
}

QCoro::Task<void> QuoteService::initialize(Env env, std::optional<ConnectHeaders> connectCommonHeaders) {
  QuoteService& service = shared();
  service._envConfig.emplace(env);
  service._quoteRightConfig = QuoteRightConfig::defaultConfig();
  service._connectCommonHeaders = connectCommonHeaders.value_or(ConnectHeaders());
  // Models of subscribed symbols stay in memory whatever the LRU drops.
  CacheManager::shared().setSubscribedHook(
      [](const QString& symbol) { return shared().observerHub().subscribesSymbol(symbol); });
  if (!CacheManager::shared().initialized()) {
    QCoro::Task<void> cacheReady = CacheManager::shared().init();
    co_await std::move(cacheReady);
  }
  // No subscription goes out before the cache exists.
  SocketManager::shared().init(env);
  HttpManager::shared().init(env);
}

void QuoteService::switchEnv(Env env) {
  shared()._envConfig.emplace(env);
  HttpManager::shared().init(env);
  SocketManager::shared().switchEnv(env);
}

bool QuoteService::syncQuoteRightConf(const QuoteRightConfig& config) {
  QuoteService& service = shared();
  if (service._quoteRightConfig == config) return false;
  const std::optional<QuoteRightConfig> before = std::exchange(service._quoteRightConfig, config);
  SocketManager::shared().updateQuoteRight(before);
  return true;
}

ObserverToken QuoteService::addObserver(SocketObserver& observer) { return SocketManager::shared().addObserver(observer); }

ObserverToken QuoteService::addObserver(const std::shared_ptr<SocketObserver>& observer) {
  return SocketManager::shared().addObserver(observer);
}

void QuoteService::removeObserver(SocketObserver& observer) { SocketManager::shared().removeObserver(observer); }

ObserverHandle QuoteService::subscribeWithListener(std::vector<Subscriber> subscriptions,
                                                   InnerObserver::OnPush onPush,
                                                   InnerObserver::OnQuoteReset onQuoteReset,
                                                   InnerObserver::OnStateChanged onStateChanged,
                                                   InnerObserver::ShouldSubscribeOnConnected shouldSubscribeOnConnected) {
  return SocketManager::shared().subscribeWithListener(std::move(subscriptions), std::move(onPush),
                                                       std::move(onQuoteReset), std::move(onStateChanged),
                                                       std::move(shouldSubscribeOnConnected));
}

ObserverToken QuoteService::addQuoteResetListener(std::function<void(MarketType)> onQuoteReset) {
  return SocketManager::shared().addQuoteResetListener(std::move(onQuoteReset));
}

const EnvConfig& QuoteService::envConfig() const {
  if (!_envConfig) throw QuoteConfigurationUnsetError("environment");
  return *_envConfig;
}

const QuoteRightConfig& QuoteService::quoteRightConfig() const {
  if (!_quoteRightConfig) throw QuoteConfigurationUnsetError("quote rights");
  return *_quoteRightConfig;
}

void QuoteService::resetForTesting() {
  _envConfig.reset();
  _quoteRightConfig.reset();
  _connectCommonHeaders.clear();
  _observerHub = ObserverHub::create();
  SocketManager::shared().resetForTesting();
}

}  // namespace qorvi::quote
