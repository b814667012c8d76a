#include "app/module/utils/tables/trade_order_list/order_cells.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/snapshot_model.h"

#include <QDateTime>
#include <cmath>

namespace qorvi::module::tables::OrderCells {

namespace {

QString format(std::optional<double> value, int digits, bool keepTailZero, bool group) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = keepTailZero, .withGroup = group}).format(value);
}

}  // namespace

QString symbolOf(const providers::TradeOrder& order) {
  if (order.assetCode && !order.assetCode->isEmpty()) return *order.assetCode;
  return order.stockCode.value_or(QString());
}

int priceDigits(const providers::TradeOrder& order) { return quotes::getPriceFloatByCode(symbolOf(order)); }

QString priceText(const providers::TradeOrder& order, std::optional<double> price) {
  return format(price, priceDigits(order), true, false);
}

QString quantityText(std::optional<double> quantity) { return format(quantity, 2, false, true); }
QString averagePriceText(std::optional<double> price) { return format(price, 3, true, false); }
QString turnoverText(std::optional<double> amount) { return format(amount.value_or(0), 3, true, true); }

QString orderAmountText(const providers::TradeOrder& order) {
  const bool hkd = order.ccy && order.ccy->toUpper() == u"HKD";
  const bool auction = order.orderType == u"O";
  if (hkd && auction && !OrderHelper::orderStatusHasFilled(order.clientOrderStatus)) return QStringLiteral("--");
  return format(order.orderQty.value_or(0) * order.orderPrice.value_or(0), priceDigits(order), true, true);
}

QString currencyText(const providers::TradeOrder& order) {
  if (!order.ccy || order.ccy->isEmpty() || *order.ccy == u"null") return QStringLiteral("--");
  return *order.ccy;
}

QString orderTypeText(const providers::TradeOrder& order, const QWidget* context) {
  if (!order.orderType || order.orderType->isEmpty()) return QStringLiteral("--");
  if (const auto type = OrderTypeExtension::fromValueOrNull(order.orderType)) {
    return OrderTypeExtension::getDescription(*type, context);
  }
  return *order.orderType;
}

QString halfWidth(QString text) {
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) {
      c = QChar(char16_t(u - 0xFEE0));
    } else if (u == 0x3000) {
      c = QChar(u' ');
    } else if (u == 0x2500) {
      c = QChar(u'-');
    }
  }
  return text;
}

QString nameText(const providers::TradeOrder& order, QWidget* context) {
  (void)context;
  if (!order.stockCode || order.stockCode->isEmpty()) return QStringLiteral("--");
  const providers::PositionSnapshot p = providers::TradeManager::shared().getPositionInfo(order.stockName, symbolOf(order));
  QString name = p.name.value_or(order.stockName.value_or(QStringLiteral("--")));
  if (name.isEmpty()) name = QStringLiteral("--");
  return halfWidth(name);
}

QString lastPriceText(const providers::TradeOrder& order) {
  // The security's live price: neither the order's own price nor a zero
  // stands in for it while none is known.
  const QString symbol = symbolOf(order);
  quote::CacheManager& cache = quote::CacheManager::shared();
  if (symbol.isEmpty() || !cache.containsQuote(symbol)) return QStringLiteral("--");
  const std::shared_ptr<quote::SnapshotModel> snapshot = cache.getSnapshot(symbol);
  const std::optional<double> last = snapshot ? snapshot->last : std::nullopt;
  if (!last || !std::isfinite(*last) || *last <= 0) return QStringLiteral("--");
  return priceText(order, last);
}

QString formatSpecDate(const std::optional<QString>& text) {
  if (!text || text->size() < 8) return QStringLiteral("--");
  const QString joined = text->left(8) + u' ' + text->mid(8);
  QDateTime at = QDateTime::fromString(joined, QStringLiteral("yyyyMMdd HHmmss"));
  if (!at.isValid()) at = QDateTime::fromString(joined, QStringLiteral("yyyyMMdd HH:mm:ss"));
  if (!at.isValid()) return QString();
  return at.toString(QStringLiteral("yyyy/M/d HH:mm:ss"));
}

bool isChangeable(const providers::TradeOrder& order) {
  const QString market = core::SymbolUtils::marketAbbr(symbolOf(order)).toUpper();
  const bool mainland = order.stockCode && !order.stockCode->isEmpty() && (market == u"SH" || market == u"SZ");
  return !mainland && order.orderType != u"MO" && order.amendOrCancelOrder == u"1";
}

bool isCancelable(const providers::TradeOrder& order) { return order.amendOrCancelOrder == u"1"; }

}  // namespace qorvi::module::tables::OrderCells
