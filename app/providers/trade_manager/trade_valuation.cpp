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

namespace {

// The client figures of one holding, exact; absent where an input is unknown.
struct Figures {
  std::optional<Decimal> marketValue;
  std::optional<Decimal> profit;
  std::optional<Decimal> cost;
  std::optional<Decimal> todayProfit;
  std::optional<Decimal> todayBase;
};

Figures figuresOf(const Decimal& last, const std::optional<Decimal>& preClose, const TodayFillIndex& fills,
                  const QString& symbol, double totalQuantity, double avgPrice, std::optional<double> preQty) {
  Figures out;
  const Decimal q = dec(totalQuantity);
  const Decimal cost = dec(avgPrice) * q;
  const Decimal marketValue = last * q;
  out.marketValue = marketValue;
  out.profit = marketValue - cost;
  out.cost = cost;
  if (!preClose) return out;
  const Decimal p0 = preQty ? dec(*preQty) : q;
  static const TodayFillIndex::Sums kNone{};
  const TodayFillIndex::Sums* found = fills.sumsOf(symbol);
  const TodayFillIndex::Sums& today = found ? *found : kNone;
  const Decimal opening = *preClose * p0;
  out.todayProfit = last * (p0 - today.sellQty + today.buyQty) - opening + today.sellAmount - today.buyAmount;
  out.todayBase = opening + today.buyAmount;
  return out;
}

// Percent of a base; a ratio is no amount, so the quotient of the exact
// figures is taken in doubles.
double percentOf(const Decimal& value, const Decimal& base) { return value.toDouble() / base.toDouble() * 100.0; }

// The lower-case form of a symbol, kept so a row drawn every frame does not
// convert its symbol again.
const QString& lowerCase(const QString& symbol) {
  thread_local QHash<QString, QString> known;
  if (const auto it = known.constFind(symbol); it != known.constEnd()) return *it;
  if (known.size() >= 4096) known.clear();
  return *known.insert(symbol, symbol.toLower());
}

ValuationQuote quoteOf(const QString& symbol, QWidget* context, bool withName) {
  const auto& lookup = quoteLookup();
  return lookup ? lookup(lowerCase(symbol), context, withName) : ValuationQuote{};
}

}  // namespace

PositionSnapshot getPositionInfo(bool quoteMode, const TodayFillIndex& fills, const std::optional<QString>& name,
                                 const QString& symbol, const PositionQuery& query) {
  PositionSnapshot out;
  if (symbol.isEmpty()) {
    out.name = QStringLiteral("--");
    return out;
  }
  const ValuationQuote quote = quoteOf(symbol, query.context, true);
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

  const Figures f = figuresOf(*last, priceOf(quote.preClose), fills, symbol, *query.totalQuantity, *query.avgPrice,
                              query.preQty);
  out.marketValue = f.marketValue->toDouble();
  out.profit = f.profit->toDouble();
  if (!f.cost->isZero()) out.profitRatio = percentOf(*f.profit, *f.cost);
  if (f.todayProfit) {
    out.todayProfit = f.todayProfit->toDouble();
    out.todayProfitRatio = f.todayBase->isZero() ? 0.0 : percentOf(*f.todayProfit, *f.todayBase);
  }
  return out;
}

TodaySellBuy getTodaySellBuyInfo(bool quoteMode, const TodayFillIndex& fills, const QString& symbol) {
  if (!quoteMode) return {};
  return fills.of(symbol);
}

AssetSnapshot getCurrentAccountAssetInfo(bool quoteMode, const TodayFillIndex& fills, const TradeInfo& info,
                                         const ExRateCollect& rates) {
  if (!quoteMode) return {};
  // Summed exactly per currency, then converted once per currency.
  struct Subtotal {
    Decimal mktValue;
    Decimal profit;
    Decimal todayProfit;
  };
  constexpr core::CurrencyType kCurrencies[] = {core::CurrencyType::CNY, core::CurrencyType::HKD,
                                                core::CurrencyType::USD};
  Subtotal subtotals[std::size(kCurrencies)];
  for (const TradePosition& position : info.positionList) {
    const QString symbol = position.stockCode.value_or(QString());
    if (symbol.isEmpty()) continue;
    const ValuationQuote quote = quoteOf(symbol, nullptr, false);
    if (!quote.hasSnapshot) continue;
    const std::optional<Decimal> last = priceOf(quote.last);
    if (!last) continue;
    const Figures f = figuresOf(*last, priceOf(quote.preClose), fills, symbol, position.totalQty, position.avgPrice,
                                position.preQty);
    Subtotal& sub = subtotals[static_cast<std::size_t>(positionCurrency(position.currency))];
    sub.mktValue += *f.marketValue;
    sub.profit += *f.profit;
    if (f.todayProfit) sub.todayProfit += *f.todayProfit;
  }
  Decimal mktValue;
  Decimal profit;
  Decimal todayProfit;
  for (const core::CurrencyType currency : kCurrencies) {
    const Subtotal& sub = subtotals[static_cast<std::size_t>(currency)];
    if (sub.mktValue.isZero() && sub.profit.isZero() && sub.todayProfit.isZero()) continue;
    Decimal rate(1);
    const auto found = rates.find(currencyCode(currency));
    if (found != rates.end() && isUsableRate(found->second.exRate)) rate = dec(found->second.exRate);
    mktValue += sub.mktValue * rate;
    profit += sub.profit * rate;
    todayProfit += sub.todayProfit * rate;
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
