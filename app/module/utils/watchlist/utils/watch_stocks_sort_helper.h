// Sorting of watchlist rows and the BMP split of a watchlist's symbols.
//
// Both sorts are stable, so rows that compare equal keep the group's order
// (a NONE sort restores it). The comparisons form a strict weak order: two
// rows without the sorted value are equal and go after every row with one,
// a NaN counts as no value, and the market table is taken once per sort.
#pragma once

#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/quote/fund/fund_model.h"
#include "app/quote/models/quote_model.h"

#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::watchlist {

class WatchStocksSortHelper final {
public:
  WatchStocksSortHelper() = delete;

  // The state after a click on `key`'s header: DESC for a new key, else the
  // next of DESC → ASC → NONE → DESC (the current state changed in place).
  static WatchStocksSortInfo getSortInfo(core::SortKey key, std::optional<WatchStocksSortInfo>& current);
  // The key named `field` (case ignored); none, logged, for an unknown name.
  [[nodiscard]] static std::optional<core::SortKey> getSortKeyByField(const QString& field);

  static void sortStock(std::vector<quote::QuoteModelPtr>& quotes, bool isAutomaticSort,
                        const std::optional<WatchStocksSortInfo>& sortInfo);
  // With the market table given (tests and callers that hold one).
  static void sortStock(std::vector<quote::QuoteModelPtr>& quotes, bool isAutomaticSort,
                        const std::optional<WatchStocksSortInfo>& sortInfo, const MarketPriority& priority);
  static void sortFund(std::vector<quote::FundModelPtr>& funds, const std::optional<WatchStocksSortInfo>& sortInfo);

  // The sorted value of a row; none when missing (NaN included).
  [[nodiscard]] static std::optional<double> stockValue(const quote::QuoteModel& model, core::SortKey key);
  [[nodiscard]] static std::optional<double> fundValue(const quote::FundModel& model, core::SortKey key);
};

class QuoteLevelUtil final {
public:
  QuoteLevelUtil() = delete;
  static constexpr int kRealTimeHkLimit = 20;

  // Whether the user's Hong Kong level is BMP; the permission manager's by default.
  using BmpTest = std::function<bool(core::MarketType)>;
  static void setLevelTestsForTesting(BmpTest isBmp, BmpTest isDelay);

  [[nodiscard]] static BMPSeparateStocks filterStockSymbolsIfBmp(const QStringList& symbols);
  [[nodiscard]] static bool shouldShowQuoteDelayIcon(const BMPSeparateStocks& split, const QString& symbol);
};

}  // namespace qorvi::module::watchlist
