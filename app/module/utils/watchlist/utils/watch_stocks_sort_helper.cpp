#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/permission/permission_manager.h"
#include "app_core/log/qorv_log.h"

#include <algorithm>
#include <cmath>

namespace qorvi::module::watchlist {

namespace {

using core::SortKey;
using table::ColumnSortType;

std::optional<double> present(std::optional<double> v) {
  if (!v || std::isnan(*v)) return std::nullopt;
  return v;
}

// < 0: left first, > 0: right first, 0: equal. Missing values go last in
// either direction and are equal to each other.
int compareValues(std::optional<double> left, std::optional<double> right, ColumnSortType type) {
  if (!left && !right) return 0;
  if (!left) return 1;
  if (!right) return -1;
  if (*left == *right) return 0;
  const bool leftLarger = *left > *right;
  return type == ColumnSortType::DESC ? (leftLarger ? -1 : 1) : (leftLarger ? 1 : -1);
}

bool sorts(const std::optional<WatchStocksSortInfo>& info) {
  return info && info->sortType != ColumnSortType::NONE;
}

QuoteLevelUtil::BmpTest& bmpTest() {
  static QuoteLevelUtil::BmpTest test;
  return test;
}
QuoteLevelUtil::BmpTest& delayTest() {
  static QuoteLevelUtil::BmpTest test;
  return test;
}
bool isBmp(core::MarketType m) { return bmpTest() ? bmpTest()(m) : providers::PermissionManager::shared().isBMP(m); }
bool isDelay(core::MarketType m) {
  return delayTest() ? delayTest()(m) : providers::PermissionManager::shared().isDelayQuote(m);
}

}  // namespace

WatchStocksSortInfo WatchStocksSortHelper::getSortInfo(SortKey key, std::optional<WatchStocksSortInfo>& current) {
  if (!current) {
    current = WatchStocksSortInfo{key, ColumnSortType::DESC, true};
  } else if (current->sortKey == key) {
    current->sortType = table::next(current->sortType);
  } else {
    current->sortKey = key;
    current->sortType = ColumnSortType::DESC;
  }
  return *current;
}

std::optional<SortKey> WatchStocksSortHelper::getSortKeyByField(const QString& field) {
  for (const SortKey key : utils::enumValues<SortKey>()) {
    if (field.compare(QLatin1StringView(utils::enumName(key)), Qt::CaseInsensitive) == 0) return key;
  }
  app_core::QORVLog::error(QStringLiteral("watchlist: no sort key named ") + field);
  return std::nullopt;
}

std::optional<double> WatchStocksSortHelper::stockValue(const quote::QuoteModel& model, SortKey key) {
  const quote::SnapshotModel* s = model.snapshot.get();
  if (!s) return std::nullopt;
  switch (key) {
    case SortKey::Price: return present(s->last);
    case SortKey::ChangeRate:
      if (quote::QuoteModelCValue::securityStatus(model) == quote::SecurityStatusType::suspended) return std::nullopt;
      return present(s->changeRate);
    case SortKey::Change: return present(s->change);
    case SortKey::Volume: return s->volume ? std::optional<double>(static_cast<double>(*s->volume)) : std::nullopt;
    case SortKey::Amount: return present(s->amount);
    case SortKey::TurnoverRate: return present(s->turnoverRate);
    case SortKey::PerLyr: return present(s->perLyr);
    case SortKey::Amplitude: return present(s->amplitude);
    case SortKey::TotalMarketValue: return present(s->totalMarketValue);
    case SortKey::VolumeRate: return present(s->volumeRate);
    case SortKey::BidAskRate: return present(s->bidAskRate);
    default: return std::nullopt;
  }
}

std::optional<double> WatchStocksSortHelper::fundValue(const quote::FundModel& f, SortKey key) {
  switch (key) {
    case SortKey::Nav: return present(f.dayEndNav);
    case SortKey::NavChange: return present(f.return1Day);
    case SortKey::Return1Week: return present(f.return1Week);
    case SortKey::Return1Mth: return present(f.return1Mth);
    case SortKey::Return3Mth: return present(f.return3Mth);
    case SortKey::Return6Mth: return present(f.return6Mth);
    case SortKey::Return1Yr: return present(f.return1Yr);
    case SortKey::Return3Yr: return present(f.return3Yr);
    case SortKey::Return5Yr: return present(f.return5Yr);
    case SortKey::ReturnSinceInception: return present(f.returnSinceInception);
    case SortKey::maximumManagementFee: return present(f.maximumManagementFee);
    default: return std::nullopt;
  }
}

void WatchStocksSortHelper::sortStock(std::vector<quote::QuoteModelPtr>& quotes, bool isAutomaticSort,
                                      const std::optional<WatchStocksSortInfo>& sortInfo) {
  MarketPriority priority;
  if (isAutomaticSort) priority = WatchlistUtils::getMarketPriority();
  sortStock(quotes, isAutomaticSort, sortInfo, priority);
}

void WatchStocksSortHelper::sortStock(std::vector<quote::QuoteModelPtr>& quotes, bool isAutomaticSort,
                                      const std::optional<WatchStocksSortInfo>& sortInfo,
                                      const MarketPriority& priority) {
  // Each row's keys once, not per comparison.
  struct Row {
    quote::QuoteModelPtr model;
    bool delisted;
    bool inactive;
    int market;
    std::optional<double> value;
  };
  const bool byValue = sorts(sortInfo);
  std::vector<Row> rows;
  rows.reserve(quotes.size());
  for (quote::QuoteModelPtr& q : quotes) {
    Row r{std::move(q), false, true, 0, std::nullopt};
    if (r.model) {
      r.delisted = WatchlistUtils::isSymbolDeListed(r.model->symbol);
      r.inactive = !quotes::QuoteModelFieldDisplay::isActive(*r.model);
      if (isAutomaticSort) r.market = priority.of(core::SymbolUtils::market(r.model->symbol));
      if (byValue) r.value = stockValue(*r.model, sortInfo->sortKey);
    }
    rows.push_back(std::move(r));
  }
  const ColumnSortType type = byValue ? sortInfo->sortType : ColumnSortType::NONE;
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    if (a.delisted != b.delisted) return !a.delisted;
    if (a.inactive != b.inactive) return !a.inactive;
    if (isAutomaticSort && a.market != b.market) return a.market < b.market;
    if (!byValue) return false;
    return compareValues(a.value, b.value, type) < 0;
  });
  for (size_t i = 0; i < rows.size(); ++i) quotes[i] = std::move(rows[i].model);
}

void WatchStocksSortHelper::sortFund(std::vector<quote::FundModelPtr>& funds,
                                     const std::optional<WatchStocksSortInfo>& sortInfo) {
  struct Row {
    quote::FundModelPtr model;
    bool unnamed;
    std::optional<double> value;
  };
  const bool byValue = sorts(sortInfo);
  std::vector<Row> rows;
  rows.reserve(funds.size());
  for (quote::FundModelPtr& f : funds) {
    Row r{std::move(f), true, std::nullopt};
    if (r.model) {
      r.unnamed = r.model->fundName.isEmpty() || r.model->fundName == u"--";
      if (byValue) r.value = fundValue(*r.model, sortInfo->sortKey);
    }
    rows.push_back(std::move(r));
  }
  const ColumnSortType type = byValue ? sortInfo->sortType : ColumnSortType::NONE;
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    if (a.unnamed != b.unnamed) return !a.unnamed;
    if (!byValue) return false;
    return compareValues(a.value, b.value, type) < 0;
  });
  for (size_t i = 0; i < rows.size(); ++i) funds[i] = std::move(rows[i].model);
}

void QuoteLevelUtil::setLevelTestsForTesting(BmpTest isBmpTest, BmpTest isDelayTest) {
  bmpTest() = std::move(isBmpTest);
  delayTest() = std::move(isDelayTest);
}

BMPSeparateStocks QuoteLevelUtil::filterStockSymbolsIfBmp(const QStringList& symbols) {
  if (symbols.isEmpty() || symbols.size() <= kRealTimeHkLimit || !isBmp(core::MarketType::hk)) {
    return BMPSeparateStocks::empty();
  }
  BMPSeparateStocks split;
  for (const QString& s : symbols) {
    if (s.contains(QStringLiteral(".hk"))) {
      (split.realTimeHkSymbols.size() < kRealTimeHkLimit ? split.realTimeHkSymbols : split.delayedHkSymbols).append(s);
    } else {
      split.otherSymbols.append(s);
    }
  }
  if (split.realTimeHkSymbols.size() < kRealTimeHkLimit) return BMPSeparateStocks::empty();
  split.isSeparate = true;
  return split;
}

bool QuoteLevelUtil::shouldShowQuoteDelayIcon(const BMPSeparateStocks& split, const QString& symbol) {
  const core::MarketType market = core::SymbolUtils::market(symbol);
  if (market == core::MarketType::hk && isBmp(core::MarketType::hk)) {
    return split.isSeparate && split.delayedHkSymbols.contains(symbol);
  }
  return isDelay(market);
}

}  // namespace qorvi::module::watchlist
