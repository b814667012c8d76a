#include "app/providers/trade_models/statement_records.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

Statements Statements::fromJson(const Json& json) {
  Reader r(json, "statement");
  return {r.lenientText("stmtType"), r.lenientText("date"), r.lenientText("pdfUrl")};
}

Json Statements::toJson() const {
  Writer w(3);
  w.put("stmtType", orNull(stmtType));
  w.put("date", orNull(date));
  w.put("pdfUrl", orNull(pdfUrl));
  return w.take();
}

StatementInfo StatementInfo::fromJson(const Json& json) {
  Reader r(json, "statement month");
  StatementInfo info{r.lenientText("month"), std::nullopt};
  const auto it = json.find("statements");
  if (it != json.end() && !it->is_null()) info.statements = r.listOf<Statements>("statements");
  return info;
}

Json StatementInfo::toJson() const {
  Writer w(2);
  w.put("month", orNull(month));
  if (statements) w.put("statements", listJson(*statements));
  return w.take();
}

RolloverInfo RolloverInfo::fromJson(const Json& json) {
  Reader in(json, "rollover");
  RolloverInfo r;
  r.accountNumber = in.lenientText("accountNumber");
  r.deliveryDate = in.lenientText("deliveryDate");
  r.quantity = in.lenientInt("quantity");
  r.rolloverType = in.lenientText("rolloverType");
  r.status = in.lenientText("status");
  r.stockCode = in.lenientText("stockCode");
  r.stockName = in.lenientText("stockName");
  r.tradeDate = in.lenientText("tradeDate");
  r.marketCode = in.lenientText("marketCode");
  r.queryMarket = in.lenientText("queryMarket");
  return r;
}

Json RolloverInfo::toJson() const {
  Writer w(10);
  w.put("accountNumber", orNull(accountNumber));
  w.put("deliveryDate", orNull(deliveryDate));
  w.put("quantity", orNull(quantity));
  w.put("rolloverType", orNull(rolloverType));
  w.put("status", orNull(status));
  w.put("stockCode", orNull(stockCode));
  w.put("stockName", orNull(stockName));
  w.put("tradeDate", orNull(tradeDate));
  w.put("marketCode", orNull(marketCode));
  w.put("queryMarket", orNull(queryMarket));
  return w.take();
}

}  // namespace qorvi::providers
