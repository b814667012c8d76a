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

TradePositionModel::TradePositionModel(providers::TradePosition position, providers::PositionSnapshot snapshot)
    : TradeItemBase{position.stockCode, position.stockName, position.assetCode}, _position(std::move(position)) {
  takeSnapshot(std::move(snapshot));
}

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
  providers::PositionSnapshot next = snapshotOf(_position, trade);
  if (next == _snapshot) return false;
  takeSnapshot(std::move(next));
  return true;
}

void TradePositionModel::setSnapshot(providers::PositionSnapshot snapshot) { takeSnapshot(std::move(snapshot)); }

void TradePositionModel::takeSnapshot(providers::PositionSnapshot snapshot) {
  const bool first = !_keysMade;
  _keysMade = true;
  const bool nameChanged = first || snapshot.name != _snapshot.name;
  _snapshot = std::move(snapshot);
  QString symbol = _snapshot.symbol && !_snapshot.symbol->isEmpty() ? *_snapshot.symbol
                   : isCode(stockCode)                              ? *stockCode
                                                                    : kNoFigure;
  if (first || symbol != _symbol) {
    _symbol = std::move(symbol);
    _symbolKeyMade = false;
    _priceDigits = quotes::getPriceFloatByCode(_symbol);
  }
  if (nameChanged) _nameKeyMade = false;
}

const QString& TradePositionModel::symbolSortKey() const {
  if (!_symbolKeyMade) {
    _symbolKey = core::pinyinSortKey(_symbol);
    _symbolKeyMade = true;
  }
  return _symbolKey;
}

const QString& TradePositionModel::nameSortKey() const {
  if (!_nameKeyMade) {
    _nameKey = _snapshot.name ? core::pinyinSortKey(*_snapshot.name) : QString();
    _nameKeyMade = true;
  }
  return _nameKey;
}

std::optional<double> TradePositionModel::close() const { return either(_snapshot.lastPrice, _position.close); }
std::optional<double> TradePositionModel::mktValue() const { return either(_snapshot.marketValue, _position.mktValue); }
std::optional<double> TradePositionModel::totalQty() const {
  return either(_snapshot.totalQuantity, _position.totalQty);
}
std::optional<double> TradePositionModel::avgPrice() const { return either(_snapshot.avgPrice, _position.avgPrice); }
std::optional<double> TradePositionModel::profit() const { return either(_snapshot.profit, _position.profit); }
std::optional<double> TradePositionModel::profitRatio() const {
  return either(_snapshot.profitRatio, _position.profitRatio);
}
std::optional<double> TradePositionModel::todayProfit() const {
  return either(_snapshot.todayProfit, _position.todayProfit);
}
std::optional<double> TradePositionModel::todayProfitRatio() const {
  return either(_snapshot.todayProfitRatio, _position.todayProfitRatio);
}
QString TradePositionModel::currencyStr() const { return _snapshot.currency.value_or(kNoFigure); }

QString TradePositionModel::mktValueStr() const { return amountFormatter().format(mktValue()); }
QString TradePositionModel::profitStr() const { return amountFormatter().format(profit()); }
QString TradePositionModel::todayProfitStr() const { return amountFormatter().format(todayProfit()); }
QString TradePositionModel::marginValueStr() const { return amountFormatter().format(_position.marginValue); }
QString TradePositionModel::totalQtyStr() const { return quantityFormatter().format(totalQty()); }
QString TradePositionModel::tradeQtyStr() const { return quantityFormatter().format(_position.tradeQty); }
QString TradePositionModel::closeStr() const { return priceFormatter(_priceDigits).format(close()); }
QString TradePositionModel::avgPriceStr() const { return priceFormatter(_priceDigits).format(avgPrice()); }

QString TradePositionModel::profitRatioStr() const {
  const std::optional<double> ratio = profitRatio();
  if (ratio && *ratio > 99999) return kNoFigure;
  return signedPercent().format(ratio);
}

QString TradePositionModel::todayProfitRatioStr() const { return signedPercent().format(todayProfitRatio()); }

QString TradePositionModel::mktValueRatioStr() const {
  if (_position.mktValueRatio == 0) return PercentFormatter::percent().format(0.0);
  return shareOfValue().format(_position.mktValueRatio);
}

QString TradePositionModel::marginRatioStr() const { return rawPercent().format(_position.marginRatio); }

QString TradePositionModel::displayName(QWidget* context) const {
  if (_symbol != kNoFigure) {
    if (auto name = l10n::StockNameUtil::displayName(_symbol, context, false)) return *name;
  }
  return _snapshot.name.value_or(kNoFigure);
}

}  // namespace qorvi::module::tables
