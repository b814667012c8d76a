#include "simulator/fund_page_routes.h"

#include "simulator/simulator.h"
#include "simulator/user_book.h"

#include <QRandomGenerator>

namespace qorvi::sim {

namespace {

// The route a page address names: the hash route when there is one, else "/".
QString pageName(const QString& route) {
  if (route == u"/" || route.isEmpty()) return QStringLiteral("cashInOut");
  if (route == u"/#/eddaHome") return QStringLiteral("edda");
  if (route == u"/#/inquiry") return QStringLiteral("cashInOutLog");
  if (route == u"/#/crpq") return QStringLiteral("crpq");
  return QStringLiteral("unknown");
}

// A page that reads its route and token the way the broker's single-page
// application does and shows what the check says of them.
HttpReply standInPage(const QString& title) {
  const QString html = QStringLiteral(
      "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
      "<style>body{font-family:sans-serif;margin:24px;color:#181818}h1{font-size:18px}"
      "#state{border:1px solid #ddd;border-radius:4px;padding:12px}</style></head>"
      "<body><h1>%1</h1><div id=\"state\">…</div><script>"
      "var hash=location.hash||'';var q=hash.indexOf('?');"
      "var route=hash?'/'+hash.substring(0,q<0?hash.length:q):'/';"
      "var params=new URLSearchParams(q<0?location.search:hash.substring(q+1));"
      "var base=location.pathname.replace(/\\/$/,'');"
      "fetch(base+'/check?route='+encodeURIComponent(route)+'&token='+encodeURIComponent(params.get('token')||''))"
      ".then(function(r){return r.json()}).then(function(a){document.getElementById('state').textContent="
      "'页面: '+a.page+'  令牌: '+a.token+'  账户: '+(a.accountNo||'-')+'  语言: '+(params.get('locale')||'-')});"
      "</script></body></html>")
                           .arg(title);
  return HttpReply::raw(200, html.toUtf8(), "text/html; charset=utf-8");
}

}  // namespace

FundPageRoutes::FundPageRoutes(Simulator& sim, UserBook& users) : _sim(sim), _users(users) { install(); }

void FundPageRoutes::setDepositCheckFor(const QString& accountNo, std::optional<std::pair<QString, QString>> failure) {
  if (failure) {
    _accountDepositFailures.insert(accountNo, std::move(*failure));
  } else {
    _accountDepositFailures.remove(accountNo);
  }
}

QString FundPageRoutes::accountOf(const QString& token) const { return _issued.value(token).accountNo; }

bool FundPageRoutes::used(const QString& token) const { return _issued.value(token).used; }

QString FundPageRoutes::freshToken() {
  if (_nextToken) return *std::exchange(_nextToken, std::nullopt);
  static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
  QString token;
  token.reserve(32);
  for (int i = 0; i < 32; ++i) token.append(alphabet.at(QRandomGenerator::global()->bounded(alphabet.size())));
  return token;
}

Json FundPageRoutes::check(const QString& route, const QString& token) {
  Json out{{"page", pageName(route).toStdString()}};
  auto it = _issued.find(token);
  if (token.isEmpty() || it == _issued.end()) {
    out["token"] = "unknown";
    return out;
  }
  out["accountNo"] = it->accountNo.toStdString();
  out["token"] = it->used ? "used" : "valid";
  it->used = true;
  return out;
}

void FundPageRoutes::install() {
  _routes.route(Service::trade, QString::fromLatin1(kBssTokenPath), [this](const RecordedRequest& r) {
    const QString session = QString::fromUtf8(r.header("Trade-Session"));
    const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
    if (!account) return HttpReply::failure(QStringLiteral("40101"), QStringLiteral("交易会话无效"));
    const QString token = freshToken();
    _issued.insert(token, {account->accountNo, false});
    _issuedOrder.append(token);
    return HttpReply::success(Json{{"token", token.toStdString()}});
  });
  _routes.route(Service::trade, QString::fromLatin1(kCheckDomesticPath), [this](const RecordedRequest& r) {
    const QString session = QString::fromUtf8(r.header("Trade-Session"));
    const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
    if (account && _accountDepositFailures.contains(account->accountNo)) {
      const auto& [code, message] = _accountDepositFailures[account->accountNo];
      return HttpReply::failure(code, message);
    }
    if (_depositFailure) return HttpReply::failure(_depositFailure->first, _depositFailure->second);
    return HttpReply::success(nullptr);
  });
  for (const char* base : {kFundIoPagePath, kCrpqPagePath}) {
    const QString path = QString::fromLatin1(base);
    const QString title = path == QLatin1String(kFundIoPagePath) ? QStringLiteral("资金存取") : QStringLiteral("风险测评");
    _routes.route(Service::customer, path, [title](const RecordedRequest&) { return standInPage(title); });
    _routes.route(Service::customer, path + QStringLiteral("check"), [this](const RecordedRequest& r) {
      const QString route = r.query.queryItemValue(QStringLiteral("route"), QUrl::FullyDecoded);
      const QString token = r.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
      return HttpReply::json(check(route, token));
    });
  }
}

}  // namespace qorvi::sim
