// Client-side valuation of the current account's positions from cached
// quotes, and exchange rates rebased to the account's currency. Money is
// computed in Decimal; the records hold reals. Everything here reads cached
// data only and never waits: tables call it once per row and frame.
//
// With the asset analysis mode off the records carry no figures and callers
// show the broker's. With it on, a figure is absent when what it depends on is
// unknown (no last price, no previous close, zero cost): callers then fall
// back to the broker's figure of the same name.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/trade_models/trade_account_rules.h"
#include "app/providers/trade_models/trade_info.h"
#include "decimal/decimal.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::providers {

// The figures of one security; every field may be absent.
struct PositionSnapshot {
  std::optional<QString> symbol;
  std::optional<QString> name;
  std::optional<double> lastPrice;
  std::optional<double> totalQuantity;
  std::optional<double> avgPrice;
  std::optional<double> marketValue;
  std::optional<double> profit;
  // Percent of cost; absent when the cost is zero.
  std::optional<double> profitRatio;
  std::optional<double> todayProfit;
  std::optional<double> todayProfitRatio;
  std::optional<QString> currency;

  friend bool operator==(const PositionSnapshot&, const PositionSnapshot&) = default;
};

// Today's filled trading of one security; all absent with the mode off.
struct TodaySellBuy {
  std::optional<double> sellQty;
  std::optional<double> buyQty;
  std::optional<double> sellAmount;
  std::optional<double> buyAmount;

  friend bool operator==(const TodaySellBuy&, const TodaySellBuy&) = default;
};

// Account totals in the account's currency; all absent with the mode off.
struct AssetSnapshot {
  std::optional<double> mktValue;
  std::optional<double> secMktValue;
  std::optional<double> fundMktValue;
  std::optional<double> accountProfit;
  std::optional<double> todayProfit;

  friend bool operator==(const AssetSnapshot&, const AssetSnapshot&) = default;
};

// The optional arguments of getPositionInfo.
struct PositionQuery {
  // The screen the name is shown in; with one, the order display name by locale.
  QWidget* context = nullptr;
  std::optional<double> totalQuantity;
  std::optional<double> avgPrice;
  std::optional<QString> currency;
  std::optional<double> preQty;
};

// What the valuation reads of a cached quote.
struct ValuationQuote {
  bool hasSnapshot = false;
  std::optional<double> last;
  std::optional<double> preClose;
  // With a context the order display name by locale, else "nameCn", else "name".
  std::optional<QString> name;
  // The quote's own display name ("--" without any name).
  QString displayName;
};

// The quote cache as the valuation sees it: the quote of a lower-case symbol,
// its names only when `withName` is set (account totals need none). The layer
// that owns the cache fills it; unset, no quote is known.
using ValuationQuoteLookup = std::function<ValuationQuote(const QString& symbol, QWidget* context, bool withName)>;
void setValuationQuoteLookup(ValuationQuoteLookup lookup);

// Today's fills per symbol, built once per change of the order list so each
// row's look-up costs one hash probe.
class TodayFillIndex final {
public:
  // Rebuilds when the owner, the list's storage or its length changed, or
  // after invalidate(); otherwise keeps the index. Returns *this.
  const TodayFillIndex& sync(const QString& owner, const std::vector<TradeOrder>& orders);
  // The order list was changed in place.
  void invalidate() { _valid = false; }

  // Zero sums for a symbol without fills.
  [[nodiscard]] TodaySellBuy of(const QString& symbol) const;

  struct Sums {
    Decimal sellQty;
    Decimal buyQty;
    Decimal sellAmount;
    Decimal buyAmount;
  };
  // Nullptr for a symbol without fills.
  [[nodiscard]] const Sums* sumsOf(const QString& symbol) const;

private:
  void rebuild(const std::vector<TradeOrder>& orders);

  QHash<QString, Sums> _bySymbol;
  QString _owner;
  const TradeOrder* _data = nullptr;
  std::size_t _size = 0;
  bool _valid = false;
};

// A rate that is zero, negative or not finite counts as missing.
[[nodiscard]] bool isUsableRate(double rate);

namespace trade_valuation {

// `fills` is the index of today's orders of the current account (its own currency).
[[nodiscard]] PositionSnapshot getPositionInfo(bool quoteMode, const TodayFillIndex& fills,
                                               const std::optional<QString>& name, const QString& symbol,
                                               const PositionQuery& query = {});

[[nodiscard]] TodaySellBuy getTodaySellBuyInfo(bool quoteMode, const TodayFillIndex& fills, const QString& symbol);

// `info` is the current account's entry in the asked currency; `rates` the
// result of getRateByCurrency, made once per call.
[[nodiscard]] AssetSnapshot getCurrentAccountAssetInfo(bool quoteMode, const TodayFillIndex& fills,
                                                       const TradeInfo& info, const ExRateCollect& rates);

// The stored rates (against the Hong Kong dollar) rebased to `base`; the
// stored map itself for HKD. A base without a usable rate rebases by 1.
[[nodiscard]] ExRateCollect getRateByCurrency(const ExRateCollect& stored, core::CurrencyType base);

}  // namespace trade_valuation

}  // namespace qorvi::providers
