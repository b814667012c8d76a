#include "simulator/trade_routes.h"

#include "simulator/simulator.h"
#include "simulator/user_book.h"

namespace qorvi::sim {

namespace {

QString routeText(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return QString();
  if (it->is_string()) return json::qstr(*it);
  return QString::fromStdString(json::dump(*it));
}

HttpReply output(const Json& value) { return HttpReply::success(Json{{"output", value}}); }

}  // namespace

TradeRoutes::TradeRoutes(Simulator& sim, UserBook& users, TradeBook& book) : _sim(sim), _users(users), _book(book) {
  install();
}

int TradeRoutes::orderPosts(const QString& path) const {
  return int(std::count_if(_orderPosts.begin(), _orderPosts.end(),
                           [&path](const RecordedRequest& r) { return r.path == path; }));
}

std::optional<QString> tradeSessionAccount(const UserBook& users, const RecordedRequest& r, const QString& named,
                                           HttpReply* refusal) {
  const QString session = QString::fromUtf8(r.header("Trade-Session"));
  const UserBook::BookAccount* account = session.isEmpty() ? nullptr : users.accountBySession(session);
  if (!account || (!named.isEmpty() && account->accountNo != named)) {
    *refusal = HttpReply::sessionCode(QStringLiteral("50000"));
    return std::nullopt;
  }
  return account->accountNo;
}

HttpReply acceptedAnswer(const OrderScript& script, const Json& result) {
  switch (script.kind) {
    case OrderScript::Kind::drop: return HttpReply::drop();
    case OrderScript::Kind::gateway: return HttpReply::gateway(script.status);
    case OrderScript::Kind::nullResult: return HttpReply::success(nullptr);
    case OrderScript::Kind::unreadable: return HttpReply::malformed();
    case OrderScript::Kind::cut: {
      HttpReply cut = HttpReply::success(result);
      cut.cutAfterBytes = 8;
      return cut;
    }
    case OrderScript::Kind::accept:
    case OrderScript::Kind::refuse: break;
  }
  return HttpReply::success(result).after(script.delayMs);
}

std::optional<QString> TradeRoutes::caller(const RecordedRequest& r, const QString& named, HttpReply* refusal) const {
  return tradeSessionAccount(_users, r, named, refusal);
}

HttpReply TradeRoutes::order(const RecordedRequest& r, const QString& path) {
  _orderPosts.append(r);
  const Json body = r.json().value_or(Json::object());
  HttpReply refusal;
  const bool split = path == QLatin1String(kNewSplitOrderPath);
  const std::optional<QString> accountNo = caller(r, split ? QString() : routeText(body, "accountNo"), &refusal);
  if (!accountNo) return refusal;
  if (r.signature.tradeSignatureValid != true) {
    return HttpReply::failure(QStringLiteral("401"), QStringLiteral("交易签名无效"));
  }
  // The exchange's limit per order: larger Hong Kong orders are refused for
  // splitting, before any scripted answer is used up.
  if (path == QLatin1String(kNewOrderPath) && routeText(body, "stockCode").endsWith(QLatin1String(".HK"), Qt::CaseInsensitive) &&
      body.value("orderQty", 0.0) > kHkMaxLotsPerOrder * body.value("amountPerHand", 100.0)) {
    return HttpReply::failure(QStringLiteral("50900"), QStringLiteral("委托数量超过单笔上限，请拆单"));
  }
  const OrderScript script = _book.nextScript(path);
  if (script.kind == OrderScript::Kind::refuse) return HttpReply::failure(script.code, script.msg).after(script.delayMs);
  if (!split && path != QLatin1String(kCancelOrderPath) && _book.isNotSupportedOnline(routeText(body, "stockCode"))) {
    return HttpReply::failure(QStringLiteral("30060"), QStringLiteral("该证券暂不支持网上交易，请致电客服下单"));
  }

  QString error;
  std::optional<QString> orderId;
  Json result = Json::object();
  if (path == QLatin1String(kNewOrderPath)) {
    orderId = _book.placeOrder(*accountNo, body, &error);
  } else if (path == QLatin1String(kModifyOrderPath)) {
    orderId = _book.modifyOrder(*accountNo, body, &error);
  } else if (path == QLatin1String(kCancelOrderPath)) {
    orderId = _book.cancelOrder(*accountNo, body, &error);
  } else {
    // One order per leg, each with the split's side and lot; a refused leg
    // is counted and the others still go in.
    Json ids = Json::array();
    Json outcomes = Json::array();
    int failed = 0;
    const auto legs = body.find("orders");
    if (legs == body.end() || !legs->is_array() || legs->empty()) {
      error = QStringLiteral("拆单参数错误");
    } else {
      for (const Json& leg : *legs) {
        Json one = leg;
        one["orderSide"] = body.value("orderSide", Json(""));
        one["hKEXShortSellFlag"] = body.value("hKEXShortSellFlag", Json("N"));
        one["amountPerHand"] = body.value("amountPerHand", Json(100.0));
        QString legError;
        const std::optional<QString> id = _book.placeOrder(*accountNo, one, &legError);
        if (id) ids.push_back(id->toStdString());
        failed += id ? 0 : 1;
        outcomes.push_back(Json{{"errorCode", id ? "0" : "30010"},
                                {"errorMsg", legError.toStdString()},
                                {"orderQty", leg.value("orderQty", Json(0.0))},
                                {"stockCode", leg.value("stockCode", Json(""))}});
      }
      orderId = QString::fromStdString(json::dump(ids));
      result["orderIds"] = ids;
      result["failCount"] = failed;
      result["successCount"] = int(ids.size());
      result["output"] = outcomes;
    }
  }
  if (!orderId) return HttpReply::failure(QStringLiteral("30010"), error);
  if (!split) result["orderId"] = orderId->toStdString();
  return acceptedAnswer(script, result);
}

void TradeRoutes::install() {
  for (const char* path : {kNewOrderPath, kModifyOrderPath, kCancelOrderPath, kNewSplitOrderPath}) {
    const QString p = QString::fromLatin1(path);
    _routes.route(Service::trade, p, [this, p](const RecordedRequest& r) { return order(r, p); });
  }
  _routes.route(Service::trade, QString::fromLatin1(kSplitAlgoPath), [](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const double lot = body.value("amountPerHand", 100.0);
    const double qty = body.value("orderQty", 0.0);
    // Legs of at most 3,000 lots, the price left to the terminal.
    const double most = kHkMaxLotsPerOrder * lot;
    Json legs = Json::array();
    for (double left = qty; left > 0; left -= most) {
      legs.push_back(Json{{"stockCode", body.value("stockCode", Json(""))},
                          {"hKEXOrderType", body.value("hKEXOrderType", Json(""))},
                          {"orderQty", std::min(left, most)}});
    }
    return HttpReply::success(Json{{"tipMaxVolume", kHkMaxLotsPerOrder}, {"output", legs}});
  });

  // Loads: the account named in the body must be the session's.
  auto account = [this](const char* key, auto answer) {
    return [this, key, answer](const RecordedRequest& r) {
      const Json body = r.json().value_or(Json::object());
      HttpReply refusal;
      const std::optional<QString> no = caller(r, key ? routeText(body, key) : QString(), &refusal);
      return no ? answer(*no, body) : refusal;
    };
  };
  _routes.route(Service::trade, QString::fromLatin1(kMainAssetPath), account("accountNo", [this](const QString& no, const Json& b) {
               return output(_book.mainAssets(no, routeText(b, "currency")));
             }));
  _routes.route(Service::trade, QString::fromLatin1(kSecMainAssetPath), account("accountNo", [this](const QString& no, const Json& b) {
               return output(_book.secAssets(no, routeText(b, "currency")));
             }));
  _routes.route(Service::trade, QStringLiteral("/account/mainAsset/accruedInterest"),
             account(nullptr, [this](const QString& no, const Json&) {
               Json list = Json::array();
               for (auto [ccy, amount] : _book.account(no).interest.asKeyValueRange()) {
                 list.push_back(Json{{"accruedInterest", amount}, {"ccy", ccy.toStdString()}});
               }
               return output(list);
             }));
  _routes.route(Service::trade, QStringLiteral("/account/getCNYHKDMapping/v1"), account(nullptr, [this](const QString&, const Json&) {
               Json list = Json::array();
               for (const auto& [source, target] : _book.dualCounters()) {
                 list.push_back(Json{{"source", source.toStdString()}, {"target", target.toStdString()}});
               }
               return output(list);
             }));
  _routes.route(Service::trade, QString::fromLatin1(kLoadOrderPath), account("accountNo", [this](const QString& no, const Json& b) {
               if (routeText(b, "fromDate").size() != 8 || routeText(b, "toDate").size() != 8) {
                 return HttpReply::failure(QStringLiteral("400"), QStringLiteral("日期格式错误"));
               }
               Json list = Json::array();
               for (const Json& o : _book.account(no).todayOrders) list.push_back(o);
               return output(list);
             }));
  _routes.route(Service::trade, QString::fromLatin1(kLoadOrderHisPath), account("accountNumber", [this](const QString& no, const Json& b) {
               const int page = b.value("pageNo", 1);
               return HttpReply::success(_book.historyPage(no, page, routeText(b, "stockCode"), routeText(b, "orderSide"),
                                                           routeText(b, "startDate"), routeText(b, "endDate")));
             }));
  _routes.route(Service::trade, QString::fromLatin1(kLoadDetailsPath), account("accountNo", [this](const QString& no, const Json& b) {
               Json list = Json::array();
               for (const Json& d : _book.deals(no, routeText(b, "orderId"))) list.push_back(d);
               return output(list);
             }));
  _routes.route(Service::trade, QString::fromLatin1(kLoadDealsSummaryPath),
             account("accountNo", [this](const QString& no, const Json&) { return output(_book.dealsSummary(no)); }));
  _routes.route(Service::trade, QStringLiteral("/account/order/stocks"), account("accountNo", [this](const QString& no, const Json&) {
               return output(_book.stocksOrdered(no));
             }));
  _routes.route(Service::trade, QStringLiteral("/account/sessionRule/v2"), account("accountNo", [this](const QString& no, const Json&) {
               return output(_book.account(no).sessionRule);
             }));
  _routes.route(Service::trade, QStringLiteral("/account/loadExchRate/v1"), [this](const RecordedRequest&) {
    Json list = Json::array();
    for (const auto& [ccy, rate] : _book.rates()) list.push_back(Json{{"ccy", ccy.toStdString()}, {"xrateBase", rate}});
    return output(list);
  });
}

}  // namespace qorvi::sim
