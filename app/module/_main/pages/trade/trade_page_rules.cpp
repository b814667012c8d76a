#include "app/module/_main/pages/trade/trade_page_rules.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "utils/enum_support.h"

#include <array>

namespace qorvi::module::main2::trade {

namespace {

// The field's number when it is a positive one; trailing and leading spaces
// are the field's, not the user's.
std::optional<Decimal> positiveNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  auto value = Decimal::parse(QStringView(trimmed));
  if (!value || value->sign() <= 0) return std::nullopt;
  return value;
}

}  // namespace

QuantityField readQuantityField(const QString& text) {
  QuantityField field;
  // The quantity field groups what is typed in thousands ("1,100").
  const auto value = positiveNumber(QString(text).remove(u','));
  if (!value) return field;
  if (*value > Decimal(kMaxOrderQuantity)) {
    field.quantity = kMaxOrderQuantity;
    field.rewrite = QString::number(kMaxOrderQuantity);
    return field;
  }
  field.quantity = value->truncate().toInt64().value_or(0);
  return field;
}

Decimal readPriceField(const QString& text) { return positiveNumber(text).value_or(Decimal()); }

QString priceFieldText(const Decimal& price, int decimals) {
  if (price.sign() <= 0) return {};
  return QString::fromStdString(price.toStringAsFixed(decimals));
}

QString quantityFieldText(qint64 quantity) { return quantity > 0 ? QString::number(quantity) : QString(); }

int priceDecimals(core::MarketType market, bool isEtf) {
  const bool mainland = market == core::MarketType::sh || market == core::MarketType::sz;
  return mainland && !isEtf ? 2 : 3;
}

OrderValidity orderValidity(const OrderValidityInput& input) {
  OrderValidity validity;
  const bool hk = input.market != core::MarketType::us && input.market != core::MarketType::sh &&
                  input.market != core::MarketType::sz;
  const qint64 lot = input.lotSize > 0 ? input.lotSize : 1;
  validity.wholeLots = !hk || input.quantity % lot == 0;
  // Lots compared exactly: 1,500,500 at 500 is 3001 lots.
  const bool overMaxLots = hk && Decimal(input.quantity) > Decimal(kMaxHkLots) * Decimal(lot);
  validity.disabled = !validity.wholeLots || input.symbol.isEmpty() || input.price.isZero() ||
                      input.quantity == 0 || overMaxLots || input.searchFocused ||
                      input.quantity > kMaxOrderQuantity;
  return validity;
}

OfferedOrderTypes offeredOrderTypes(const std::optional<QString>& orderTypeAllowed,
                                    const std::optional<QString>& defaultOrderType) {
  static constexpr std::array<const char*, 6> kFlagCodes{"L", "E", "S", "A", "O", "G"};
  OfferedOrderTypes result;
  const QString flags = orderTypeAllowed.value_or(QString());
  for (int i = 0; i < int(kFlagCodes.size()) && i < flags.size(); ++i) {
    if (flags.at(i) != QLatin1Char('Y')) continue;
    const OrderType type = tables::OrderTypeExtension::fromValue(QString::fromLatin1(kFlagCodes[std::size_t(i)]));
    if (type == OrderType::ELO)
      result.offered.insert(result.offered.begin(), type);
    else
      result.offered.push_back(type);
  }
  const QString defaultCode = defaultOrderType.value_or(QString());
  result.current = tables::OrderTypeExtension::fromValue(defaultCode.isEmpty() ? QStringLiteral("E") : defaultCode);
  return result;
}

std::optional<Decimal> spreadStepFor(const std::vector<quote::StockSpread>& bands, const Decimal& last,
                                     const Decimal& defaultStep) {
  for (const auto& band : bands) {
    const Decimal low = Decimal::fromDouble(band.low.value_or(0)).value_or(Decimal());
    const Decimal high = Decimal::fromDouble(band.high.value_or(0)).value_or(Decimal());
    if (!(low < last && last <= high)) continue;
    if (!band.spread) return defaultStep;
    return Decimal::fromDouble(*band.spread).value_or(defaultStep);
  }
  return std::nullopt;
}

bool isOffPriceStep(const Decimal& price, const Decimal& step) {
  if (step.sign() <= 0) return false;
  // Exact: the quotient keeps far more digits than any price or step has.
  const auto quotient = price.divide(step, Decimal::kDivisionDigits, RoundingMode::Truncate);
  if (!quotient) return false;
  return !(price - quotient->truncate() * step).isZero();
}

QString stepNoticeNumber(const Decimal& value) {
  QString text = value.toQString();
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

Decimal sellableQuantity(const Decimal& position, bool modify, const Decimal& orderQty, const Decimal& filledQty) {
  return modify ? position + orderQty - filledQty : position;
}

BuyNotice buyNoticeFor(const Decimal& cost, const Decimal& purchasingPower, const Decimal& availableCash) {
  if (cost > purchasingPower) return BuyNotice::purchasingPowerLow;
  if (cost > availableCash) return BuyNotice::unifiedPurchasingPower;
  return BuyNotice::none;
}

QString orderAmountText(core::CurrencyType currency, const Decimal& price, qint64 quantity) {
  core::DecimalFormatter::Options options;
  options.withGroup = true;
  return QString::fromLatin1(utils::enumName(currency)) + QLatin1Char(' ') +
         core::DecimalFormatter(options).format(price * Decimal(quantity));
}

double wirePrice(const Decimal& price) { return price.toDouble(); }

}  // namespace qorvi::module::main2::trade
