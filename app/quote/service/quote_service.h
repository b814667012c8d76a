// The market-data service of one window engine. This holds its configuration;
// the cache, sockets and HTTP adapters start from it.
#pragma once

#include "app/quote/service/quote_config.h"

#include <optional>

namespace qorvi::quote {

class QuoteService final {
public:
  // One per engine, created on first use.
  [[nodiscard]] static QuoteService& shared();

  // Stores a new environment, resets the quote rights to the default (delayed
  // everywhere until the permissions sync) and stores the socket headers.
  void initialize(Env env, const std::optional<ConnectHeaders>& connectCommonHeaders = std::nullopt);
  // A new environment; rights and headers are kept.
  void switchEnv(Env env);
  // Stores `config` unless it equals the one in force; true when it changed.
  bool syncQuoteRightConf(const QuoteRightConfig& config);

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
};

}  // namespace qorvi::quote
