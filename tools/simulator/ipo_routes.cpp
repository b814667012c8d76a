#include "simulator/ipo_routes.h"

#include "simulator/ipo_market_routes.h"
#include "simulator/simulator.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"

namespace qorvi::sim {

namespace {

QString ipoText(const Json& body, const char* key) {
  return body.is_object() && body.contains(key) ? json::qstr(body[key]) : QString();
}

HttpReply ipoOutput(const Json& value) { return HttpReply::success(Json{{"output", value}}); }

}  // namespace

IpoRoutes::IpoRoutes(Simulator& sim, UserBook& users, TradeBook& trade, IpoBook& book)
    : _sim(sim), _users(users), _trade(trade), _book(book) {
  install();
}

int IpoRoutes::orderPosts(const QString& path) const {
  return int(std::count_if(_orderPosts.begin(), _orderPosts.end(),
                           [&path](const RecordedRequest& r) { return r.path == path; }));
}

HttpReply IpoRoutes::order(const RecordedRequest& r, const QString& path) {
  _orderPosts.append(r);
  const Json body = r.json().value_or(Json::object());
  HttpReply refusal;
  const std::optional<QString> accountNo = tradeSessionAccount(_users, r, ipoText(body, "accountNo"), &refusal);
  if (!accountNo) return refusal;
  if (r.signature.tradeSignatureValid != true) {
    return HttpReply::failure(QStringLiteral("401"), QStringLiteral("交易签名无效"));
  }
  const OrderScript script = _trade.nextScript(path);
  if (script.kind == OrderScript::Kind::refuse) return HttpReply::failure(script.code, script.msg);

  const QDateTime now = IpoBook::now();
  _book.settle(now);
  const IpoBook::Outcome outcome =
      path == QLatin1String(kIpoNewOrderPath) ? _book.submit(*accountNo, body, now) : _book.cancel(*accountNo, body, now);
  if (outcome.kind == IpoBook::Outcome::Kind::invalid) return HttpReply::failure(outcome.code, outcome.msg);
  if (outcome.kind == IpoBook::Outcome::Kind::refused) return ipoOutput(outcome.output());
  return acceptedAnswer(script, Json{{"output", outcome.output()}});
}

void IpoRoutes::install() {
  installIpoMarketRoutes(_routes, _sim, _book);
  for (const char* path : {kIpoNewOrderPath, kIpoCancelOrderPath}) {
    const QString p = QString::fromLatin1(path);
    _routes.route(Service::trade, p, [this, p](const RecordedRequest& r) { return order(r, p); });
  }

  // Reads of one account: the session must be the named account's. The
  // clock settles the applications first.
  auto account = [this](auto answer) {
    return [this, answer](const RecordedRequest& r) {
      const Json body = r.json().value_or(Json::object());
      HttpReply refusal;
      const std::optional<QString> no = tradeSessionAccount(_users, r, ipoText(body, "accountNo"), &refusal);
      if (!no) return refusal;
      const QDateTime now = IpoBook::now();
      _book.settle(now);
      return answer(*no, body, now);
    };
  };
  const auto items = [this](const QString& accountNo, const QString& code, const QDateTime& now) {
    Json list = Json::array();
    for (const IpoOffer& o : _book.offers()) {
      if (code.isEmpty() || _book.offer(code) == &o) list.push_back(_book.availableItem(o, accountNo, now));
    }
    return list;
  };

  _routes.route(Service::trade, QString::fromLatin1(kIpoListPath), [this, account, items](const RecordedRequest& r) {
    // Signed out: the offers as anyone sees them.
    if (!r.hasHeader("Trade-Session")) return ipoOutput(items(QString(), QString(), IpoBook::now()));
    return account([items](const QString& no, const Json&, const QDateTime& now) {
      return ipoOutput(items(no, QString(), now));
    })(r);
  });
  _routes.route(Service::trade, QString::fromLatin1(kIpoBaseInfoPath), [items](const RecordedRequest& r) {
    const QString code = ipoText(r.json().value_or(Json::object()), "stockCode");
    return ipoOutput(code.isEmpty() ? Json::array() : items(QString(), code, IpoBook::now()));
  });
  _routes.route(Service::trade, QString::fromLatin1(kIpoBaseInfoLoginPath),
             account([items](const QString& no, const Json& body, const QDateTime& now) {
               const QString code = ipoText(body, "stockCode");
               return ipoOutput(code.isEmpty() ? Json::array() : items(no, code, now));
             }));
  _routes.route(Service::trade, QString::fromLatin1(kIpoApplyDetailPath),
             account([this](const QString& no, const Json& body, const QDateTime&) {
               const IpoOffer* o = _book.offer(ipoText(body, "stockCode"));
               if (!o) return HttpReply::failure(QStringLiteral("40000"), QStringLiteral("新股代码不存在"));
               return ipoOutput(_book.applyDetail(*o, no));
             }));
  _routes.route(Service::trade, QString::fromLatin1(kIpoApplicationsPath),
             account([this](const QString& no, const Json&, const QDateTime&) {
               Json list = Json::array();
               for (const IpoApplication* a : _book.applications(no)) list.push_back(_book.recordItem(*a));
               return ipoOutput(list);
             }));
  _routes.route(Service::trade, QString::fromLatin1(kIpoOrderDetailPath),
             account([this](const QString& no, const Json& body, const QDateTime&) {
               const IpoApplication* a = _book.application(no, ipoText(body, "orderNumber"));
               const QString code = ipoText(body, "stockCode");
               if (!a || (!code.isEmpty() && code.section(QLatin1Char('.'), 0, 0) != a->code)) return ipoOutput(nullptr);
               return ipoOutput(_book.orderDetail(*a));
             }));
  _routes.route(Service::api, QString::fromLatin1(kIpoDetailsPath), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    Json list = Json::array();
    if (body.is_object() && body.contains("codes") && body["codes"].is_array()) {
      for (const Json& symbol : body["codes"]) {
        const IpoOffer* o = symbol.is_string() ? _book.offer(json::qstr(symbol)) : nullptr;
        if (o) list.push_back(_book.ipoDetail(*o, json::qstr(symbol)));
      }
    }
    return ipoOutput(list);
  });
}

}  // namespace qorvi::sim
