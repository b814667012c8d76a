#include "app/quote/service/quote_config.h"

#include "app/quote/service/quote_service.h"

#include <QStringList>

namespace qorvi::quote {

Env EnvConvert::fromAppEnv(config::Env env) {
  switch (env) {
    case config::Env::dev: return Env::dev;
    case config::Env::uat: return Env::uat;
    default: return Env::prod;
  }
}

Env EnvConvert::fromAppEnvForOrderEntry(config::Env env) {
  return env == config::Env::sit ? Env::sit : fromAppEnv(env);
}

QuoteRightConfig QuoteRightConfig::defaultConfig() {
  return QuoteRightConfig(
      {}, {{MarketType::hk, QuoteLevel::delay}, {MarketType::us, QuoteLevel::delay}, {MarketType::sh, QuoteLevel::delay}});
}

const QuoteRightConfig& QuoteRightConfig::sdkConfig() { return QuoteService::shared().quoteRightConfig(); }

Json QuoteRightConfig::toMap() const {
  Json ignored = Json::array();
  for (const QString& s : ignoredSymbols) ignored.push_back(s.toStdString());
  Json rights = Json::object();
  for (const auto& [market, level] : marketQotRights) {
    rights[utils::enumText(market).toStdString()] = utils::enumText(level).toStdString();
  }
  return Json{{"ignoredSymbols", std::move(ignored)}, {"marketQotRights", std::move(rights)}};
}

QString QuoteRightConfig::toString() const {
  QStringList rights;
  for (const auto& [market, level] : marketQotRights) {
    rights << utils::enumText(market) + QStringLiteral(": ") + utils::enumText(level);
  }
  return QStringLiteral("QotRightConfig(ignoredSymbols: [%1], marketQotRights: {%2})")
      .arg(ignoredSymbols.join(QStringLiteral(", ")), rights.join(QStringLiteral(", ")));
}

QuoteConfigurationUnsetError::QuoteConfigurationUnsetError(const char* what)
    : TracedError(std::string("quote configuration unset: ") + what + " read before QuoteService::initialize") {}

}  // namespace qorvi::quote
