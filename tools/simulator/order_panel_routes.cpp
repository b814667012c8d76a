#include "simulator/order_panel_routes.h"

#include "simulator/simulator.h"
#include "simulator/universe.h"
#include "simulator/user_book.h"

namespace qorvi::sim {

namespace {

QString panelText(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? json::qstr(*it) : QString();
}

double panelReal(const Json& map, const char* key) {
  const auto it = map.find(key);
  return it != map.end() && it->is_number() ? it->get<double>() : 0.0;
}

QString panelExchange(Exchange e) {
  switch (e) {
    case Exchange::hk: return QStringLiteral("HKEX");
    case Exchange::sh: return QStringLiteral("SSE");
    case Exchange::sz: return QStringLiteral("SZSE");
    case Exchange::us: return QStringLiteral("US");
  }
  return {};
}

}  // namespace

OrderPanelRoutes::OrderPanelRoutes(Simulator& sim, UserBook& users, TradeBook& book)
    : _sim(sim), _users(users), _book(book) {
  install();
}

void OrderPanelRoutes::install() {
  _routes.route(Service::trade, QString::fromLatin1(kPurchasingPowerLimitPath), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString session = QString::fromUtf8(r.header("Trade-Session"));
    const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
    const QString accountNo = panelText(body, "accountNo");
    if (!account || account->accountNo != accountNo) return HttpReply::sessionCode(QStringLiteral("50000"));
    const QString currency = panelText(body, "currency");
    if (currency != u"HKD" && currency != u"USD" && currency != u"CNY") {
      return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("币种错误"));
    }
    const Json assets = _book.mainAssets(accountNo, currency);
    const double sub = _book.account(accountNo).cash.value(currency);
    return HttpReply::success(Json{{"purchasingPower", panelReal(assets, "purchasingPower")},
                                   {"mainAssetLedgerBalance", panelReal(assets, "ledgerBalance")},
                                   {"cashOnHold", 0.0},
                                   {"cashOnFlow", panelReal(assets, "cashOnFlow")},
                                   {"subAssetLedgerBalance", sub}});
  });

  _routes.route(Service::trade, QString::fromLatin1(kCheckHitPtpListPath), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString assetId = panelText(body, "assetId").toUpper();
    if (assetId.isEmpty()) return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("参数错误"));
    return HttpReply::success(Json{{"checkHitPtpStatus", _ptp.contains(assetId)}});
  });

  _routes.route(Service::trade, QString::fromLatin1(kProductMasterPath), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const auto codes = body.find("stockCodes");
    if (codes == body.end() || !codes->is_array()) {
      return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("参数错误"));
    }
    Json out = Json::array();
    for (const Json& code : *codes) {
      if (!code.is_string()) continue;
      const QString symbol = json::qstr(code);
      const Security* s = _sim.universe().lookup(symbol);
      if (!s) continue;
      Json record{{"productCode", symbol.toUpper().toStdString()},
                  {"productName", s->nameSc.toStdString()},
                  {"productName2", s->nameEn.toStdString()},
                  {"ccy", s->currency.toStdString()},
                  {"exchangeCode", panelExchange(s->exchange).toStdString()},
                  {"productStatus", "A"},
                  {"isSuspend", "N"}};
      record["lotSize"] = _noLot.contains(symbol.toUpper()) ? Json(nullptr) : Json(s->lotSize);
      out.push_back(std::move(record));
    }
    return HttpReply::success(Json{{"output", out}});
  });
}

}  // namespace qorvi::sim
