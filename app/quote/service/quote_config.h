// The configuration every part of the market-data service reads: the quote
// environment (which servers), the quote rights (which level the user has in
// each market) and the headers the market sockets send when they connect.
#pragma once

#include "app/config/env.h"
#include "app/quote/data/quote_enums.h"
#include "json/json.h"
#include "error_guard/traced_error.h"
#include "utils/enum_support.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace qorvi::quote {

// The quote environment; only prod selects the production market-data servers.
QORVI_ENUM(Env, dev, sit, uat, prod);

namespace EnvConvert {
// The main window, card windows and the order-book window: dev and uat keep
// their name, every other application environment is prod.
[[nodiscard]] Env fromAppEnv(config::Env env);
// The order-entry window also keeps sit.
[[nodiscard]] Env fromAppEnvForOrderEntry(config::Env env);
}  // namespace EnvConvert

class EnvConfig final {
public:
  explicit EnvConfig(Env env) : _env(env) {}
  [[nodiscard]] Env env() const { return _env; }
  [[nodiscard]] bool isProd() const { return _env == Env::prod; }

private:
  Env _env;
};

// Which quote level the user has per market, and the symbols never subscribed
// one by one.
class QuoteRightConfig final {
public:
  QStringList ignoredSymbols;
  std::map<MarketType, QuoteLevel> marketQotRights;

  QuoteRightConfig() = default;
  QuoteRightConfig(QStringList ignored, std::map<MarketType, QuoteLevel> rights)
      : ignoredSymbols(std::move(ignored)), marketQotRights(std::move(rights)) {}

  // No ignored symbols; hk, us and sh delayed.
  [[nodiscard]] static QuoteRightConfig defaultConfig();
  // The configuration in force in this engine; the unset-configuration error
  // before the service is initialised.
  [[nodiscard]] static const QuoteRightConfig& sdkConfig();

  // {"ignoredSymbols": [...], "marketQotRights": {"MarketType.hk": "QuoteLevel.delay", ...}}
  [[nodiscard]] Json toMap() const;
  // "QotRightConfig(ignoredSymbols: [...], marketQotRights: {...})"
  [[nodiscard]] QString toString() const;

  friend bool operator==(const QuoteRightConfig&, const QuoteRightConfig&) = default;
};

// Reading the configuration before the service is initialised is a bug in the
// caller: it goes to the error guard and no default is made up.
class QuoteConfigurationUnsetError final : public TracedError {
public:
  explicit QuoteConfigurationUnsetError(const char* what);
};

using ConnectHeaders = QMap<QString, QString>;

}  // namespace qorvi::quote
