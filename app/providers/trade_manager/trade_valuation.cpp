#include "app/providers/trade_manager/trade_valuation.h"

#include "app_core/utils/string_utils.h"

#include <cmath>

namespace qorvi::providers {

namespace {

ValuationQuoteLookup& quoteLookup() {
  static ValuationQuoteLookup lookup;
  return lookup;
}

Decimal dec(double value) { return Decimal::fromDouble(value).value_or(Decimal()); }

// A price that is absent, not finite or not above zero is no price: valuing
// with it would show the whole holding as lost.
std::optional<Decimal> priceOf(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value) || *value <= 0.0) return std::nullopt;
  return Decimal::fromDouble(*value);
}

const QString kFilledStates[] = {QStringLiteral("FILLED"), QStringLiteral("PARTIALLY_FILLED"),
                                 QStringLiteral("PARTIALLY_REJECT"), QStringLiteral("PARTIALLY_CANCEL")};

bool isFilledState(const std::optional<QString>& status) {
  if (!status) return false;
  for (const QString& state : kFilledStates) {
    if (status->compare(state, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Half-width forms only when the name has full-width ones: most names need no copy.
QString halfWidth(const QString& name) {
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if ((u >= 0xFF01 && u <= 0xFF5E) || u == 0x3000 || u == 0x2500) return app_core::toSBC(name);
  }
  return name;
}

QString displayNameOf(const ValuationQuote& quote, const std::optional<QString>& callerName) {
  if (quote.name && !quote.name->isEmpty()) return halfWidth(*quote.name);
  if (callerName) return halfWidth(*callerName);
  return halfWidth(quote.displayName);
}

Decimal ratioPercent(const Decimal& value, const Decimal& base) {
  return (value * Decimal(100)) / base;
}

core::CurrencyType positionCurrency(const QString& code) {
  if (code == u"CNY" || code == u"RMB") return core::CurrencyType::CNY;
  if (code == u"USD") return core::CurrencyType::USD;
  return core::CurrencyType::HKD;
}

QString currencyCode(core::CurrencyType currency) {
  return QString::fromLatin1(utils::enumName(currency).data(), qsizetype(utils::enumName(currency).size()));
}

}  // namespace

void setValuationQuoteLookup(ValuationQuoteLookup lookup) { quoteLookup() = std::move(lookup); }

bool isUsableRate(double rate) { return std::isfinite(rate) && rate > 0.0; }

const TodayFillIndex& TodayFillIndex::sync(const QString& owner, const std::vector<TradeOrder>& orders) {
  if (!_valid || owner != _owner || orders.data() != _data || orders.size() != _size) {
    _owner = owner;
    _data = orders.data();
    _size = orders.size();
    rebuild(orders);
    _valid = true;
  }
  return *this;
}

void TodayFillIndex::rebuild(const std::vector<TradeOrder>& orders) {
  _bySymbol.clear();
  for (const TradeOrder& order : orders) {
    if (!order.stockCode || !isFilledState(order.clientOrderStatus)) continue;
    const Decimal quantity = dec(order.totalFilledQty.value_or(0.0));
    // Auction and market orders carry no order price; their fills have an average.
    const double price =
        order.averagePrice && *order.averagePrice > 0.0 ? *order.averagePrice : order.orderPrice.value_or(0.0);
    const Decimal amount = dec(price) * quantity;
    Sums& sums = _bySymbol[order.stockCode->toUpper()];
    if (order.orderSide == u"Buy") {
      sums.buyAmount += amount;
      sums.buyQty += quantity;
    } else {
      sums.sellAmount += amount;
      sums.sellQty += quantity;
    }
  }
}

const TodayFillIndex::Sums* TodayFillIndex::sumsOf(const QString& symbol) const {
  // Symbols arrive in either case; most already match the stored upper case.
  auto it = _bySymbol.constFind(symbol);
  if (it == _bySymbol.constEnd()) it = _bySymbol.constFind(symbol.toUpper());
  return it == _bySymbol.constEnd() ? nullptr : &*it;
}

TodaySellBuy TodayFillIndex::of(const QString& symbol) const {
  const Sums* sums = sumsOf(symbol);
  if (!sums) return {0.0, 0.0, 0.0, 0.0};
  return {sums->sellQty.toDouble(), sums->buyQty.toDouble(), sums->sellAmount.toDouble(), sums->buyAmount.toDouble()};
}

namespace trade_valuation {

PositionSnapshot getPositionInfo(bool quoteMode, const TodayFillIndex& fills, const std::optional<QString>& name,
                                 const QString& symbol, const PositionQuery& query) {
  PositionSnapshot out;
  if (symbol.isEmpty()) {
    out.name = QStringLiteral("--");
    return out;
  }
  ValuationQuote quote;
  if (const auto& lookup = quoteLookup()) quote = lookup(symbol.toLower(), query.context);
  out.symbol = symbol;
  out.name = displayNameOf(quote, name);
  out.currency = query.currency;
  if (!quoteMode || !quote.hasSnapshot) return out;

  const std::optional<Decimal> last = priceOf(quote.last);
  if (!last) return out;
  out.lastPrice = quote.last;
  if (!query.totalQuantity || !query.avgPrice) return out;
  out.totalQuantity = query.totalQuantity;
  out.avgPrice = query.avgPrice;

  const Decimal q = dec(*query.totalQuantity);
  const Decimal cost = dec(*query.avgPrice) * q;
  const Decimal marketValue = *last * q;
  const Decimal profit = marketValue - cost;
  out.marketValue = marketValue.toDouble();
  out.profit = profit.toDouble();
  if (!cost.isZero()) out.profitRatio = ratioPercent(profit, cost).toDouble();

  const std::optional<Decimal> preClose = priceOf(quote.preClose);
  if (!preClose) return out;
  const Decimal p0 = query.preQty ? dec(*query.preQty) : q;
  static const TodayFillIndex::Sums kNone{};
  const TodayFillIndex::Sums* found = fills.sumsOf(symbol);
  const TodayFillIndex::Sums& today = found ? *found : kNone;
  const Decimal opening = *preClose * p0;
  const Decimal todayProfit = *last * (p0 - today.sellQty + today.buyQty) - opening + today.sellAmount - today.buyAmount;
  const Decimal base = opening + today.buyAmount;
  out.todayProfit = todayProfit.toDouble();
  out.todayProfitRatio = base.isZero() ? 0.0 : ratioPercent(todayProfit, base).toDouble();
  return out;
}

TodaySellBuy getTodaySellBuyInfo(bool quoteMode, const TodayFillIndex& fills, const QString& symbol) {
  if (!quoteMode) return {};
  return fills.of(symbol);
}

AssetSnapshot getCurrentAccountAssetInfo(bool quoteMode, const TodayFillIndex& fills, const TradeInfo& info,
                                         const ExRateCollect& rates) {
  if (!quoteMode) return {};
  Decimal mktValue;
  Decimal profit;
  Decimal todayProfit;
  for (const TradePosition& position : info.positionList) {
    PositionQuery query;
    query.totalQuantity = position.totalQty;
    query.avgPrice = position.avgPrice;
    query.preQty = position.preQty;
    const PositionSnapshot figures =
        getPositionInfo(true, fills, position.stockName, position.stockCode.value_or(QString()), query);
    Decimal rate(1);
    const auto found = rates.find(currencyCode(positionCurrency(position.currency)));
    if (found != rates.end() && isUsableRate(found->second.exRate)) rate = dec(found->second.exRate);
    if (figures.marketValue) mktValue += dec(*figures.marketValue) * rate;
    if (figures.profit) profit += dec(*figures.profit) * rate;
    if (figures.todayProfit) todayProfit += dec(*figures.todayProfit) * rate;
  }
  return {mktValue.toDouble(), 0.0, 0.0, profit.toDouble(), todayProfit.toDouble()};
}

ExRateCollect getRateByCurrency(const ExRateCollect& stored, core::CurrencyType base) {
  if (base == core::CurrencyType::HKD) return stored;
  const QString baseCode = currencyCode(base);
  Decimal b(1);
  if (const auto it = stored.find(baseCode); it != stored.end() && isUsableRate(it->second.exRate)) {
    b = dec(it->second.exRate);
  }
  ExRateCollect out;
  out.reserve(stored.size());
  for (const auto& [code, rate] : stored) {
    ExRate rebased = rate;
    if (code == baseCode) {
      rebased.exRate = 1.0;
    } else if (isUsableRate(rate.exRate)) {
      rebased.exRate = (dec(rate.exRate) / b).toDouble();
    }
    out.emplace(code, std::move(rebased));
  }
  return out;
}

}  // namespace trade_valuation

}  // namespace qorvi::providers
