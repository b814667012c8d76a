#include "app/quote/service/data_manager.h"

#include "app/quote/service/quote_config.h"

namespace qorvi::quote {

DataManager& DataManager::shared() {
  static DataManager manager;
  return manager;
}

QuoteLevel DataManager::quoteLevel(MarketType market) const {
  const auto& rights = QuoteRightConfig::sdkConfig().marketQotRights;
  const auto it = rights.find(market);
  return it == rights.end() ? QuoteLevel::delay : it->second;
}

int DataManager::timeMode(MarketType market) const { return quoteLevel(market) == QuoteLevel::delay ? 1 : 0; }

QStringList DataManager::getMarketList(const QString& key) const { return _marketLists.value(key); }

void DataManager::putMarketList(const QString& key, QStringList symbols) {
  _marketLists.insert(key, std::move(symbols));
}

}  // namespace qorvi::quote
