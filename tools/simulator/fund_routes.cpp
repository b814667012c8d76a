#include "simulator/fund_routes.h"

namespace qorvi::sim {

namespace {

bool listAllows(const Json& filter, const Json& value) {
  if (!filter.is_array()) return true;
  for (const Json& allowed : filter) {
    if (allowed == value) return true;
  }
  return false;
}

std::optional<HttpReply> refuseWithoutSession(const RecordedRequest& request) {
  if (request.header("Trade-Session").isEmpty()) {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("Trade-Session missing"));
  }
  return std::nullopt;
}

}  // namespace

HttpReply fundStandInPage(const QString& title, const QList<QPair<QString, QString>>& rows, const QString& script) {
  QString html = QStringLiteral(
                     "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
                     "<style>body{font-family:sans-serif;margin:24px;color:#181818}h1{font-size:18px}"
                     "td{padding:4px 12px 4px 0}</style></head><body><h1>%1</h1><table>")
                     .arg(title.toHtmlEscaped());
  for (const auto& [label, value] : rows) {
    html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
  }
  html += QStringLiteral("</table>");
  if (!script.isEmpty()) html += QStringLiteral("<script>") + script + QStringLiteral("</script>");
  html += QStringLiteral("</body></html>");
  return HttpReply::raw(200, html.toUtf8(), "text/html; charset=utf-8");
}

void FundBook::setRiskResult(const QString& accountNo, const Json& riskResult) {
  _accounts[accountNo].riskResult = riskResult;
}

void FundBook::setMainAsset(const QString& accountNo, const Json& mainAsset) {
  _accounts[accountNo].mainAsset = mainAsset;
}

void FundBook::addOrders(const QString& accountNo, int count, const QString& isin) {
  for (int i = 0; i < count; ++i) {
    addOrder(accountNo, Json{{"accountNo", accountNo.toStdString()},
                             {"ccy", "HKD"},
                             {"isin", isin.toStdString()},
                             {"orderSide", "STR"},
                             {"orderDate", "20240301"},
                             {"orderTime", "10:00:00"},
                             {"orderQty", 0},
                             {"netAmount", 1000.5},
                             {"productName", "Qorvi Asia Income Fund A"},
                             {"orderStatus", "Accepted"}});
  }
}

void FundBook::addOrder(const QString& accountNo, const Json& order) {
  Json entry = order;
  if (!entry.contains("serialNo")) entry["serialNo"] = "S" + std::to_string(_nextSerial++);
  _accounts[accountNo].orders.push_back(std::move(entry));
}

Json FundBook::orders(const QString& accountNo) const { return _accounts.value(accountNo).orders; }

const FundBook::Account* FundBook::find(const RecordedRequest& request, Json& body) const {
  body = request.json().value_or(Json::object());
  if (!body.is_object()) body = Json::object();
  const QString accountNo = json::qstr(body.value("accountNo", Json()));
  const auto it = _accounts.constFind(accountNo);
  return it == _accounts.constEnd() ? nullptr : &*it;
}

HttpReply FundBook::riskResult(const RecordedRequest& request) const {
  if (auto refused = refuseWithoutSession(request)) return *refused;
  Json body;
  const Account* account = find(request, body);
  return HttpReply::success(account ? account->riskResult : Account{}.riskResult);
}

HttpReply FundBook::mainAsset(const RecordedRequest& request) const {
  if (auto refused = refuseWithoutSession(request)) return *refused;
  Json body;
  const Account* account = find(request, body);
  Json result = account ? account->mainAsset : Json::object();
  if (result.is_object() && !result.contains("accountNo")) result["accountNo"] = body.value("accountNo", Json());
  return HttpReply::success(result);
}

HttpReply FundBook::orderList(const RecordedRequest& request) const {
  if (auto refused = refuseWithoutSession(request)) return *refused;
  Json body;
  const Account* account = find(request, body);
  Json matching = Json::array();
  if (account) {
    const Json isin = body.value("isin", Json());
    // "yyyyMMdd" texts compare as dates.
    const Json begin = body.value("beginDate", Json());
    const Json end = body.value("endDate", Json());
    for (auto it = account->orders.rbegin(); it != account->orders.rend(); ++it) {
      if (!isin.is_null() && it->value("isin", Json()) != isin) continue;
      if (!listAllows(body.value("orderSides", Json()), it->value("orderSide", Json()))) continue;
      if (!listAllows(body.value("orderStatus", Json()), it->value("orderStatus", Json()))) continue;
      const Json day = it->value("orderDate", Json());
      if (day.is_string() && begin.is_string() && !begin.get<std::string>().empty() &&
          day.get<std::string>() < begin.get<std::string>()) {
        continue;
      }
      if (day.is_string() && end.is_string() && !end.get<std::string>().empty() &&
          day.get<std::string>() > end.get<std::string>()) {
        continue;
      }
      matching.push_back(*it);
    }
  }
  const Json pageIndexValue = body.value("pageIndex", Json(1));
  const Json pageSizeValue = body.value("pageSize", Json(100));
  const std::int64_t pageIndex = pageIndexValue.is_number_integer() ? pageIndexValue.get<std::int64_t>() : 1;
  const std::int64_t pageSize = pageSizeValue.is_number_integer() ? pageSizeValue.get<std::int64_t>() : 100;
  Json page = Json::array();
  if (pageIndex >= 1 && pageSize >= 1) {
    const std::int64_t from = (pageIndex - 1) * pageSize;
    for (std::int64_t i = from; i < std::int64_t(matching.size()) && i < from + pageSize; ++i) {
      page.push_back(matching[std::size_t(i)]);
    }
  }
  return HttpReply::success({{"total", matching.size()}, {"fundTradeOrderList", page}});
}

HttpReply FundBook::cancel(const RecordedRequest& request) {
  if (auto refused = refuseWithoutSession(request)) return *refused;
  Json body = request.json().value_or(Json::object());
  if (!body.is_object()) body = Json::object();
  const QString accountNo = json::qstr(body.value("accountNo", Json()));
  const Json serialNo = body.value("serialNo", Json());
  auto it = _accounts.find(accountNo);
  if (it != _accounts.end()) {
    for (Json& order : it->orders) {
      if (order.value("serialNo", Json()) != serialNo) continue;
      const Json status = order.value("orderStatus", Json());
      if (status == "Accepting" || status == "Accepted") {
        order["orderStatus"] = "Cancelling";
        return HttpReply::success();
      }
      break;
    }
  }
  return HttpReply::failure(QStringLiteral("60001"), QStringLiteral("该订单不可撤销"));
}

void FundBook::install(const RouteAdder& add) {
  add(Service::trade, QLatin1String(kFundCRPQPath), [this](const RecordedRequest& r) { return riskResult(r); });
  add(Service::trade, QLatin1String(kFundMainAssetPath), [this](const RecordedRequest& r) { return mainAsset(r); });
  add(Service::trade, QLatin1String(kFundOrderListPath), [this](const RecordedRequest& r) { return orderList(r); });
  add(Service::trade, QLatin1String(kFundOrderCancelPath), [this](const RecordedRequest& r) { return cancel(r); });
}

}  // namespace qorvi::sim
