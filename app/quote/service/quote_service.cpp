#include "app/quote/service/quote_service.h"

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
  _quoteRightConfig = config;
  return true;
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
}

}  // namespace qorvi::quote
