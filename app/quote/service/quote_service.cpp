#include "app/quote/service/quote_service.h"

#include <utility>

namespace qorvi::quote {

QuoteService& QuoteService::shared() {
  static QuoteService service;
  return service;
}

void QuoteService::initialize(Env env, const std::optional<ConnectHeaders>& connectCommonHeaders) {
  _envConfig.emplace(env);
  _quoteRightConfig = QuoteRightConfig::defaultConfig();
  _connectCommonHeaders = connectCommonHeaders.value_or(ConnectHeaders());
}

void QuoteService::switchEnv(Env env) { _envConfig.emplace(env); }

bool QuoteService::syncQuoteRightConf(const QuoteRightConfig& config) {
  if (_quoteRightConfig == config) return false;
  const std::optional<QuoteRightConfig> before = std::exchange(_quoteRightConfig, config);
  _observerHub->updateQuoteRight(before);
  return true;
}

ObserverToken QuoteService::addObserver(SocketObserver& observer) {
  return shared()._observerHub->addObserver(observer);
}

ObserverToken QuoteService::addObserver(const std::shared_ptr<SocketObserver>& observer) {
  return shared()._observerHub->addObserver(observer);
}

void QuoteService::removeObserver(SocketObserver& observer) { shared()._observerHub->removeObserver(observer); }

ObserverHandle QuoteService::subscribeWithListener(std::vector<Subscriber> subscriptions,
                                                   InnerObserver::OnPush onPush,
                                                   InnerObserver::OnQuoteReset onQuoteReset,
                                                   InnerObserver::OnStateChanged onStateChanged,
                                                   InnerObserver::ShouldSubscribeOnConnected shouldSubscribeOnConnected) {
  auto observer = std::make_shared<InnerObserver>(std::move(subscriptions), std::move(onPush),
                                                  std::move(onQuoteReset), std::move(onStateChanged),
                                                  std::move(shouldSubscribeOnConnected));
  ObserverToken token = shared()._observerHub->addObserver(observer);
  return ObserverHandle(std::move(token), std::move(observer));
}

ObserverToken QuoteService::addQuoteResetListener(std::function<void(MarketType)> onQuoteReset) {
  return shared()._observerHub->addObserver(std::make_shared<EventObserver>(std::move(onQuoteReset)));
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
}

}  // namespace qorvi::quote
