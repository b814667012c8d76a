#include "app/module/utils/tables/fund_trade_position_list/fund_position_texts.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/providers/l10n/l10n.h"
#include "decimal/decimal.h"

#include <QRegularExpression>

namespace qorvi::module::tables {

namespace {

using providers::FundTradePosition;

const QString kNoFigure = QStringLiteral("--");
const QString kZero = QStringLiteral("0.00");
const QString kZeroPercent = QStringLiteral("0.00%");

QString cut(const Decimal& value, int digits, bool withSymbol = false, bool withGroup = true) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = true, .withSymbol = withSymbol, .withGroup = withGroup})
      .format(value.truncate(digits));
}

QString cutDouble(double value, int digits) {
  const std::optional<Decimal> d = Decimal::fromDouble(value);
  return d ? cut(*d, digits) : kZero;
}

QString quantity(const QString& text) {
  const std::optional<Decimal> d = Decimal::parse(QStringView(text));
  if (!d) return kZero;
  static const QRegularExpression kDigitsPointDigits(QStringLiteral("^\\D*\\d+\\.(\\d+)"));
  const QRegularExpressionMatch m = kDigitsPointDigits.match(text);
  const int digits = m.hasMatch() ? std::max(2, int(m.capturedLength(1))) : 2;
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = true, .withGroup = true}).format(*d);
}

}  // namespace

QString FundTabBarTypeExtend::label(FundTabBarType type, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (type) {
    case FundTabBarType::all:
      break;
    case FundTabBarType::stock:
      return t.table_header_fund_stock();
    case FundTabBarType::money:
      return t.table_header_fund_currency();
    case FundTabBarType::bond:
      return t.table_header_fund_bond();
    case FundTabBarType::mix:
      return t.table_header_fund_mix();
  }
  return t.table_header_all_position();
}

bool FundTabBarTypeExtend::keeps(FundTabBarType type, qint64 baseType) {
  switch (type) {
    case FundTabBarType::all:
      return true;
    case FundTabBarType::stock:
      return baseType == 2;
    case FundTabBarType::money:
      return baseType == 1;
    case FundTabBarType::bond:
      return baseType == 3;
    case FundTabBarType::mix:
      return baseType == 4;
  }
  return false;
}

std::optional<double> FundTradePositionExtension::parseString(const QString& text) {
  const std::optional<Decimal> d = Decimal::parse(QStringView(text));
  if (!d) return std::nullopt;
  return d->toDouble();
}

QString FundTradePositionExtension::mktValueStr(const FundTradePosition& p) {
  const std::optional<Decimal> d = Decimal::parse(QStringView(p.mktValue));
  return d ? cut(*d, 2) : kZero;
}

QString FundTradePositionExtension::totalQtyStr(const FundTradePosition& p) { return quantity(p.totalQty); }
QString FundTradePositionExtension::tradeQtyStr(const FundTradePosition& p) { return quantity(p.tradeQty); }
QString FundTradePositionExtension::closeStr(const FundTradePosition& p) { return cutDouble(p.close, 2); }
QString FundTradePositionExtension::avgPriceStr(const FundTradePosition& p) { return cutDouble(p.avgPrice, 2); }
QString FundTradePositionExtension::profitStr(const FundTradePosition& p) { return cutDouble(p.profit, 2); }
QString FundTradePositionExtension::marginValueStr(const FundTradePosition& p) { return cutDouble(p.marginValue, 2); }

QString FundTradePositionExtension::profitRatioStr(const FundTradePosition& p) {
  // Already in percent.
  const std::optional<Decimal> d = Decimal::fromDouble(p.profitRatio);
  return d ? cut(*d, 2, true, false) + u'%' : kZeroPercent;
}

QString FundTradePositionExtension::mktValueRatioStr(const FundTradePosition& p) {
  const std::optional<Decimal> d = Decimal::fromDouble(p.mktValueRatio);
  if (!d) return kZeroPercent;
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true}).format(d->truncate(4).scaledByPowerOfTen(2)) +
         u'%';
}

QString FundTradePositionExtension::marginRatioStr(const FundTradePosition& p) {
  const std::optional<Decimal> d = Decimal::fromDouble(p.marginRatio);
  if (!d) return kZeroPercent;
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true}).format(d->truncate(4)) + u'%';
}

QString FundTradePositionExtension::codeStr(const FundTradePosition& p) {
  if (!p.isin.isEmpty()) return p.isin;
  return p.productCode.isEmpty() ? kNoFigure : p.productCode;
}

QString FundTradePositionExtension::displayName(const FundTradePosition& p) {
  QString name = FundTradeOrderViewModel::cachedFundName(p.isin);
  if (name.isEmpty()) name = p.produceName;
  if (name.isEmpty()) name = kNoFigure;
  name = OrderCells::halfWidth(name);
  if (name != kNoFigure && !name.isEmpty()) return name;
  if (!p.produceName.isEmpty()) return p.produceName;
  return p.productCode.isEmpty() ? kNoFigure : p.productCode;
}

}  // namespace qorvi::module::tables
