#include "app/module/utils/tables/trade_order_summary/order_summary_model.h"

#include "app/core/utils/safe_convert.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/stock_name_util.h"

namespace qorvi::module::tables {

QString SummaryDirectionExt::getTitle(SummaryDirection direction, const QWidget* context) {
  const l10n::L10n l = l10n::L10n::of(context);
  switch (direction) {
    case SummaryDirection::all: return l.table_header_direction_all();
    case SummaryDirection::buy: return l.tradePage_buttonBuy();
    case SummaryDirection::sell: return l.tradePage_buttonSell();
  }
  return {};
}

SummaryDirection SummaryDirectionExt::fromSide(const QString& text) {
  return utils::enumByName<SummaryDirection>(text.toLower()).value_or(SummaryDirection::buy);
}

OrderSummaryModel OrderSummaryModel::fromJson(const Json& json) {
  OrderSummaryModel m;
  m.filledAmount = core::asDouble(json, "filledAmount");
  m.filledQty = core::asInt(json, "filledQty");
  m.averagePrice = core::asDouble(json, "averagePrice");
  m.orderSide = SummaryDirectionExt::fromSide(core::asString(json, "orderSide"));
  m.stockCode = core::asString(json, "stockCode");
  m.stockName = core::asString(json, "stockName");
  m.ccy = core::asString(json, "ccy");
  return m;
}

Json OrderSummaryModel::toJson() const {
  Json out = Json::object();
  out["filledAmount"] = filledAmount;
  out["filledQty"] = filledQty;
  out["averagePrice"] = averagePrice;
  out["orderSide"] = std::string(utils::enumName(orderSide));
  out["stockCode"] = stockCode.toStdString();
  out["stockName"] = stockName.toStdString();
  out["ccy"] = ccy.toStdString();
  return out;
}

QString OrderSummaryModel::toString() const { return QString::fromStdString(toJson().dump()); }

QString OrderSummaryModel::getDisplayName(QWidget* context) const {
  if (std::optional<QString> name = l10n::StockNameUtil::displayName(stockCode, context, false); name && !name->isEmpty()) {
    return *name;
  }
  return stockName;
}

}  // namespace qorvi::module::tables
