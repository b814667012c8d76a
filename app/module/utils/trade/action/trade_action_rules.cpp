#include "app/module/utils/trade/action/trade_action_rules.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "decimal/decimal.h"

#include <cmath>

namespace qorvi::module::trade::TradeActionRules {

using core::TradePageMode;

bool isModify(TradePageMode mode) { return mode == TradePageMode::modify || mode == TradePageMode::greyMarketModify; }
bool isGrey(TradePageMode mode) { return mode == TradePageMode::greyMarket || mode == TradePageMode::greyMarketModify; }

double readPrice(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && value > 0 && std::isfinite(value) ? value : 0;
}

std::optional<Decimal> readExactPrice(const QString& text) {
  if (readPrice(text) == 0) return std::nullopt;
  const std::optional<Decimal> exact = Decimal::parse(QStringView(text).trimmed());
  if (exact && *exact > Decimal()) return exact;
  // A form toDouble reads and the decimal reader does not: its nearest double.
  return Decimal::fromDouble(readPrice(text));
}

Decimal exactFigure(double value) { return Decimal::fromDouble(value).value_or(Decimal()); }

QuantityRead readQuantity(const QString& text) {
  QString plain = text.trimmed();
  plain.remove(QLatin1Char(','));
  bool ok = false;
  double value = plain.toDouble(&ok);
  if (!ok || !std::isfinite(value) || !(value > 0)) return {};
  QuantityRead read;
  if (value > double(kMaxQuantity)) {
    value = double(kMaxQuantity);
    read.capped = true;
  }
  read.quantity = static_cast<qint64>(std::trunc(value));
  return read;
}

bool isSubmitDisabled(const QString& assetId, double price, qint64 quantity) {
  return assetId.isEmpty() || price == 0 || quantity == 0 || quantity > kMaxQuantity;
}

bool breaksMinPriceUnit(double price, double step) {
  const std::optional<Decimal> p = Decimal::fromDouble(price);
  const std::optional<Decimal> s = Decimal::fromDouble(step);
  if (!p || !s || s->isZero()) return false;
  const std::optional<Decimal> whole = p->divide(*s, 0, RoundingMode::Floor);
  if (!whole) return false;
  return !(*p - *whole * *s).isZero();
}

QString priceText(const QString& symbol, double price) {
  if (!(price > 0) || !std::isfinite(price)) return {};
  const int digits = TradeHelp::getPriceFloat(symbol, price >= 1);
  return QString::fromStdString(Decimal::fromDouble(price)->toStringAsFixed(digits));
}

QString quantityText(double quantity) {
  if (!(quantity > 0) || !std::isfinite(quantity)) return {};
  core::DecimalFormatter::Options o;
  o.floatDigits = 0;
  o.withGroup = true;
  return core::DecimalFormatter(o).format(std::optional<double>(std::round(quantity)));
}

std::optional<QString> spreadCategory(const quote::QuoteModel& quote) {
  using namespace quote::QuoteModelCValue;
  if (isStock(quote)) return QStringLiteral("01");
  if (isWarrant(quote)) return QStringLiteral("04");
  if (isEtf(quote)) return QStringLiteral("05");
  if (isBond(quote)) return QStringLiteral("03");
  if (isTrust(quote)) return QStringLiteral("11");
  return std::nullopt;
}

double defaultPriceStep(const quote::QuoteModel& quote) {
  return quote::QuoteModelCValue::isEtf(quote) || quote::QuoteModelCValue::isSHBStock(quote) ? 0.001 : 0.01;
}

PriceSteps hkPriceSteps(quote::MarketType market, const std::optional<QString>& category, double price,
                        double defaultStep) {
  if (price >= 0 && price < 0.01) return {0.001, 0.001};
  const quote::Spread s = quote::SpreadFetcher::instance().computePriceStep(market, category, price, defaultStep);
  return {s.upStep, s.downStep};
}

Decimal exactTotalAmount(qint64 quantity, const Decimal& price, bool isHk, tables::OrderType type,
                         const quote::QuoteModel* quote) {
  Decimal reference = price;
  if (isHk && quote && type == tables::OrderType::MO) {
    if (const std::optional<Decimal> current = Decimal::parse(QStringView(quotes::QuoteModelFieldDisplay::priceStr(*quote)))) {
      reference = *current;
    }
  } else if (isHk && quote && type == tables::OrderType::AO) {
    if (const std::optional<double> close = quotes::QuoteModelFieldDisplay::preClose(*quote)) {
      reference = exactFigure(*close);
    }
  }
  return Decimal(static_cast<std::int64_t>(quantity)) * reference;
}

double totalAmount(qint64 quantity, double price, bool isHk, tables::OrderType type, const quote::QuoteModel* quote) {
  return exactTotalAmount(quantity, exactFigure(price), isHk, type, quote).toDouble();
}

}  // namespace qorvi::module::trade::TradeActionRules
