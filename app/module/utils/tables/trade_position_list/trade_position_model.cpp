#include "app/module/utils/tables/trade_position_list/trade_position_model.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/pinyin.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/stock_name_util.h"
#include "app/providers/trade_manager.h"

namespace qorvi::module::tables {

namespace {

using core::DecimalFormatter;
using core::PercentFormatter;

const QString kNoFigure = QStringLiteral("--");

const DecimalFormatter& amountFormatter() {
  static const DecimalFormatter f(DecimalFormatter::Options{2, true, false, true, false});
  return f;
}

const DecimalFormatter& quantityFormatter() {
  static const DecimalFormatter f(DecimalFormatter::Options{2, false, false, true, false});
  return f;
}

const DecimalFormatter& priceFormatter(int digits) {
  static const DecimalFormatter two(DecimalFormatter::Options{2, true, false, false, false});
  static const DecimalFormatter three(DecimalFormatter::Options{3, true, false, false, false});
  if (digits == 2) return two;
  if (digits == 3) return three;
  thread_local DecimalFormatter other;
  other = DecimalFormatter(DecimalFormatter::Options{digits, true, false, false, false});
  return other;
}

const PercentFormatter& signedPercent() {
  static const PercentFormatter f(PercentFormatter::PercentOptions{2, std::nullopt, false, true});
  return f;
}

const PercentFormatter& rawPercent() {
  static const PercentFormatter f(PercentFormatter::PercentOptions{2, std::nullopt, false, false});
  return f;
}

const PercentFormatter& shareOfValue() {
  static const PercentFormatter f(PercentFormatter::PercentOptions{2, 0.01, true, false});
  return f;
}

std::optional<double> either(const std::optional<double>& first, double raw) { return first ? *first : raw; }

bool isCode(const std::optional<QString>& code) { return code && !code->isEmpty() && *code != kNoFigure; }

}  // namespace

struct TradePositionModel::Data : QSharedData {
  providers::TradePosition position;
  providers::PositionSnapshot snapshot;
  QString symbol;
  // Made on first use; copies sharing the data share the keys.
  mutable QString symbolKey;
  mutable QString nameKey;
  mutable bool symbolKeyMade = false;
  mutable bool nameKeyMade = false;
  int priceDigits = 3;
  bool keysMade = false;
};

TradePositionModel::TradePositionModel(providers::TradePosition position, providers::PositionSnapshot snapshot)
    : TradeItemBase{position.stockCode, position.stockName, position.assetCode}, d(new Data) {
  d->position = std::move(position);
  takeSnapshot(std::move(snapshot));
}

TradePositionModel::TradePositionModel(const TradePositionModel& other) = default;
TradePositionModel::TradePositionModel(TradePositionModel&& other) noexcept = default;
TradePositionModel& TradePositionModel::operator=(const TradePositionModel& other) = default;
TradePositionModel& TradePositionModel::operator=(TradePositionModel&& other) noexcept = default;
TradePositionModel::~TradePositionModel() = default;

const providers::TradePosition& TradePositionModel::position() const { return d->position; }
const providers::PositionSnapshot& TradePositionModel::snapshot() const { return d->snapshot; }
const QString& TradePositionModel::symbol() const { return d->symbol; }
const std::optional<QString>& TradePositionModel::name() const { return d->snapshot.name; }

providers::PositionSnapshot TradePositionModel::snapshotOf(const providers::TradePosition& position,
                                                           providers::TradeManager& trade) {
  providers::PositionQuery query;
  query.totalQuantity = position.totalQty;
  query.avgPrice = position.avgPrice;
  query.currency = position.currency;
  query.preQty = position.preQty;
  return trade.getPositionInfo(position.stockName, isCode(position.stockCode) ? *position.stockCode : QString(), query);
}

TradePositionModel TradePositionModel::make(const providers::TradePosition& position, providers::TradeManager& trade) {
  return TradePositionModel(position, snapshotOf(position, trade));
}

bool TradePositionModel::refreshSnapshot(providers::TradeManager& trade) {
  providers::PositionSnapshot next = snapshotOf(d->position, trade);
  if (next == d->snapshot) return false;
  takeSnapshot(std::move(next));
  return true;
}

void TradePositionModel::setSnapshot(providers::PositionSnapshot snapshot) { takeSnapshot(std::move(snapshot)); }

void TradePositionModel::takeSnapshot(providers::PositionSnapshot snapshot) {
  Data& data = *d;  // detaches from the copies
  const bool first = !data.keysMade;
  data.keysMade = true;
  const bool nameChanged = first || snapshot.name != data.snapshot.name;
  data.snapshot = std::move(snapshot);
  QString symbol = data.snapshot.symbol && !data.snapshot.symbol->isEmpty() ? *data.snapshot.symbol
                   : isCode(stockCode)                                      ? *stockCode
                                                                            : kNoFigure;
  if (first || symbol != data.symbol) {
    data.symbol = std::move(symbol);
    data.symbolKeyMade = false;
    data.priceDigits = quotes::getPriceFloatByCode(data.symbol);
  }
  if (nameChanged) data.nameKeyMade = false;
}

const QString& TradePositionModel::symbolSortKey() const {
  if (!d->symbolKeyMade) {
    d->symbolKey = core::pinyinSortKey(d->symbol);
    d->symbolKeyMade = true;
  }
  return d->symbolKey;
}

const QString& TradePositionModel::nameSortKey() const {
  if (!d->nameKeyMade) {
    d->nameKey = d->snapshot.name ? core::pinyinSortKey(*d->snapshot.name) : QString();
    d->nameKeyMade = true;
  }
  return d->nameKey;
}

std::optional<double> TradePositionModel::close() const { return either(d->snapshot.lastPrice, d->position.close); }
std::optional<double> TradePositionModel::mktValue() const { return either(d->snapshot.marketValue, d->position.mktValue); }
std::optional<double> TradePositionModel::totalQty() const {
  return either(d->snapshot.totalQuantity, d->position.totalQty);
}
std::optional<double> TradePositionModel::avgPrice() const { return either(d->snapshot.avgPrice, d->position.avgPrice); }
std::optional<double> TradePositionModel::profit() const { return either(d->snapshot.profit, d->position.profit); }
std::optional<double> TradePositionModel::profitRatio() const {
  return either(d->snapshot.profitRatio, d->position.profitRatio);
}
std::optional<double> TradePositionModel::todayProfit() const {
  return either(d->snapshot.todayProfit, d->position.todayProfit);
}
std::optional<double> TradePositionModel::todayProfitRatio() const {
  return either(d->snapshot.todayProfitRatio, d->position.todayProfitRatio);
}
QString TradePositionModel::currencyStr() const { return d->snapshot.currency.value_or(kNoFigure); }

QString TradePositionModel::mktValueStr() const { return amountFormatter().format(mktValue()); }
QString TradePositionModel::profitStr() const { return amountFormatter().format(profit()); }
QString TradePositionModel::todayProfitStr() const { return amountFormatter().format(todayProfit()); }
QString TradePositionModel::marginValueStr() const { return amountFormatter().format(d->position.marginValue); }
QString TradePositionModel::totalQtyStr() const { return quantityFormatter().format(totalQty()); }
QString TradePositionModel::tradeQtyStr() const { return quantityFormatter().format(d->position.tradeQty); }
QString TradePositionModel::closeStr() const { return priceFormatter(d->priceDigits).format(close()); }
QString TradePositionModel::avgPriceStr() const { return priceFormatter(d->priceDigits).format(avgPrice()); }

QString TradePositionModel::profitRatioStr() const {
  const std::optional<double> ratio = profitRatio();
  if (ratio && *ratio > 99999) return kNoFigure;
  return signedPercent().format(ratio);
}

QString TradePositionModel::todayProfitRatioStr() const { return signedPercent().format(todayProfitRatio()); }

QString TradePositionModel::mktValueRatioStr() const {
  if (d->position.mktValueRatio == 0) return PercentFormatter::percent().format(0.0);
  return shareOfValue().format(d->position.mktValueRatio);
}

QString TradePositionModel::marginRatioStr() const { return rawPercent().format(d->position.marginRatio); }

QString TradePositionModel::displayName(QWidget* context) const {
  if (d->symbol != kNoFigure) {
    if (auto name = l10n::StockNameUtil::displayName(d->symbol, context, false)) return *name;
  }
  return d->snapshot.name.value_or(kNoFigure);
}

}  // namespace qorvi::module::tables
