// The quote level, and hence the `timeMode` of requests, per market; and the
// cached membership of market lists.
#pragma once

#include "app/quote/data/quote_enums.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qorvi::quote {

class DataManager final {
public:
  [[nodiscard]] static DataManager& shared();

  // The configured level, delay for a market without one. Raises the
  // unset-configuration error before the service is initialised.
  [[nodiscard]] QuoteLevel quoteLevel(MarketType market) const;
  // 1 when the market is delayed, else 0.
  [[nodiscard]] int timeMode(MarketType market) const;

  // The list stored under `key`, or a new empty list.
  [[nodiscard]] QStringList getMarketList(const QString& key) const;
  void putMarketList(const QString& key, QStringList symbols);

  DataManager() = default;
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

private:
  QHash<QString, QStringList> _marketLists;
};

}  // namespace qorvi::quote
