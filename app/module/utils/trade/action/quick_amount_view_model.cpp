#include "app/module/utils/trade/action/quick_amount_view_model.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/trade/utils/current_trade_info.h"
#include "app/providers/trade_manager.h"
#include "decimal/decimal.h"

#include <cmath>

namespace qorvi::module::trade {

namespace {

std::optional<Decimal> exactDecimal(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return Decimal::fromDouble(value);
}

// floor(figure / (n × price × lot)) × lot, exactly; none when not finite.
std::optional<Decimal> quickWholeLots(double figure, int n, double price, double lotSize) {
  const auto f = exactDecimal(figure);
  const auto p = exactDecimal(price);
  const auto l = exactDecimal(lotSize);
  if (!f || !p || !l || n <= 0) return std::nullopt;
  const auto lots = f->divide(Decimal(n) * *p * *l, 0, RoundingMode::Floor);
  if (!lots) return std::nullopt;
  return *lots * *l;
}

const core::DecimalFormatter& quickQuantityFormatter() {
  static const core::DecimalFormatter f({.floatDigits = 2, .keepTailZero = false, .withGroup = true});
  return f;
}

}  // namespace

QuickAmountViewModel::AccountFigures QuickAmountViewModel::currentAccountFigures(const QString& symbol) {
  if (!providers::TradeManager::currentAccount()) return {};
  const providers::TradeInfo& info = currentTradeInfo(TradeHelp::tradeCurrency(symbol));
  AccountFigures out;
  out.availCashBalance = TradeHelp::calAvailCashBalance(info, symbol);
  out.purchasingPower = info.mainAssets.purchasingPower;
  out.assetQuantity = TradeHelp::findPositionNum(info, symbol);
  return out;
}

const std::map<QString, QuickAmount>& QuickAmountViewModel::hotKeyTable() {
  using T = QuickAmountType;
  static const std::map<QString, QuickAmount> table{
      {QStringLiteral("tradeFillFull"), {T::cashCanBuy, 1}},
      {QStringLiteral("tradeFillHalf"), {T::cashCanBuy, 2}},
      {QStringLiteral("tradeFillThird"), {T::cashCanBuy, 3}},
      {QStringLiteral("tradeFillFourth"), {T::cashCanBuy, 4}},
      {QStringLiteral("tradeFillMaxBuy"), {T::maxCanBuy, 1}},
      {QStringLiteral("tradeFillHalfMaxBuy"), {T::maxCanBuy, 2}},
      {QStringLiteral("tradeFillThirdMaxBuy"), {T::maxCanBuy, 3}},
      {QStringLiteral("tradeFillFourthMaxBuy"), {T::maxCanBuy, 4}},
      {QStringLiteral("tradeFillMaxSell"), {T::positionCanSell, 1}},
      {QStringLiteral("tradeFillHalfMaxSell"), {T::positionCanSell, 2}},
      {QStringLiteral("tradeFillThirdMaxSell"), {T::positionCanSell, 3}},
      {QStringLiteral("tradeFillFourthMaxSell"), {T::positionCanSell, 4}},
  };
  return table;
}

QStringList QuickAmountViewModel::hotKeyIds(QuickAmountType type) {
  QStringList ids;
  for (const auto& [id, amount] : hotKeyTable()) {
    if (amount.type == type) ids << id;
  }
  return ids;
}

QuickAmountViewModel::QuickAmountViewModel(QString symbol, FiguresSource figures)
    : _symbol(std::move(symbol)), _figures(std::move(figures)) {
  if (!_figures) _figures = [](const QString&) { return AccountFigures{}; };
}

QString QuickAmountViewModel::formatQuantity(double quantity) {
  const auto d = exactDecimal(quantity);
  return d ? quickQuantityFormatter().format(*d) : QStringLiteral("0");
}

double QuickAmountViewModel::readQuantity(const QString& text) {
  QString plain = text;
  plain.remove(QLatin1Char(','));
  const auto d = Decimal::parse(QStringView(plain));
  return d ? d->toDouble() : 0;
}

QString QuickAmountViewModel::calcToBuy(double figure, const QuickAmount& amount, double lotSize, double price) const {
  if (std::isnan(lotSize)) return QStringLiteral("--");
  const auto quantity = quickWholeLots(figure, amount.n, price, lotSize);
  if (!quantity || quantity->sign() <= 0) return QStringLiteral("0");
  return quickQuantityFormatter().format(*quantity);
}

QString QuickAmountViewModel::calcCashToBuy(const QuickAmount& amount, double lotSize, double price) const {
  return calcToBuy(availCashBalance(), amount, lotSize, price);
}

QString QuickAmountViewModel::calcMaxToBuy(const QuickAmount& amount, double lotSize, double price) const {
  return calcToBuy(purchasingPower(), amount, lotSize, price);
}

double QuickAmountViewModel::calcCashToBuyAmount(const QuickAmount& amount, double lotSize, double price) const {
  return readQuantity(calcCashToBuy(amount, lotSize, price));
}

double QuickAmountViewModel::calcMaxToBuyAmount(const QuickAmount& amount, double lotSize, double price) const {
  return readQuantity(calcMaxToBuy(amount, lotSize, price));
}

double QuickAmountViewModel::calcPositionToSell(const QuickAmount& amount, double lotSize) const {
  const double position = assetQuantity();
  if (amount.n == 1 && std::isnan(lotSize)) return readQuantity(formatQuantity(position));
  const auto quantity = quickWholeLots(position, amount.n, 1, lotSize);
  if (!quantity || quantity->sign() <= 0) return 0;
  return readQuantity(quickQuantityFormatter().format(*quantity));
}

bool QuickAmountViewModel::enable(int n, const QString& quantityText, QuickAmountType type, double lotSize) {
  if (readQuantity(quantityText) <= 0) return false;
  if (type == QuickAmountType::positionCanSell && n > 1) return !std::isnan(lotSize);
  return true;
}

QString QuickAmountViewModel::formatAssetQuantity() const { return formatQuantity(assetQuantity()); }

}  // namespace qorvi::module::trade
