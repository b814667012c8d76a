#include "app/providers/trade_models/statement_records.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

Statements Statements::fromJson(const Json& json) {
  requireObject(json, "statement");
  return {lenientText(json, "stmtType"), lenientText(json, "date"), lenientText(json, "pdfUrl")};
}

Json Statements::toJson() const {
  Json out = Json::object();
  out["stmtType"] = orNull(stmtType);
  out["date"] = orNull(date);
  out["pdfUrl"] = orNull(pdfUrl);
  return out;
}

StatementInfo StatementInfo::fromJson(const Json& json) {
  requireObject(json, "statement month");
  StatementInfo info{lenientText(json, "month"), std::nullopt};
  const auto it = json.find("statements");
  if (it != json.end() && !it->is_null()) info.statements = listOf<Statements>(json, "statements");
  return info;
}

Json StatementInfo::toJson() const {
  Json out = Json::object();
  out["month"] = orNull(month);
  if (statements) out["statements"] = listJson(*statements);
  return out;
}

RolloverInfo RolloverInfo::fromJson(const Json& json) {
  requireObject(json, "rollover");
  RolloverInfo r;
  r.accountNumber = lenientText(json, "accountNumber");
  r.deliveryDate = lenientText(json, "deliveryDate");
  r.quantity = core::asTOrNull<qint64>(json, "quantity");
  r.rolloverType = lenientText(json, "rolloverType");
  r.status = lenientText(json, "status");
  r.stockCode = lenientText(json, "stockCode");
  r.stockName = lenientText(json, "stockName");
  r.tradeDate = lenientText(json, "tradeDate");
  r.marketCode = lenientText(json, "marketCode");
  r.queryMarket = lenientText(json, "queryMarket");
  return r;
}

Json RolloverInfo::toJson() const {
  Json out = Json::object();
  out["accountNumber"] = orNull(accountNumber);
  out["deliveryDate"] = orNull(deliveryDate);
  out["quantity"] = orNull(quantity);
  out["rolloverType"] = orNull(rolloverType);
  out["status"] = orNull(status);
  out["stockCode"] = orNull(stockCode);
  out["stockName"] = orNull(stockName);
  out["tradeDate"] = orNull(tradeDate);
  out["marketCode"] = orNull(marketCode);
  out["queryMarket"] = orNull(queryMarket);
  return out;
}

}  // namespace qorvi::providers
