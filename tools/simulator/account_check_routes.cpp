#include "simulator/account_check_routes.h"

#include "simulator/fund_page_routes.h"
#include "simulator/simulator.h"
#include "simulator/user_book.h"

namespace qorvi::sim {

namespace {

const UserBook::BookAccount* caller(UserBook& users, const RecordedRequest& r) {
  const QString session = QString::fromUtf8(r.header("Trade-Session"));
  return session.isEmpty() ? nullptr : users.accountBySession(session);
}

HttpReply noSession() { return HttpReply::sessionCode(QStringLiteral("50000")); }

// The questionnaire: its route and token from the hash, the token checked once
// (a second load of the same address shows "used"), the locale shown; "提交"
// records the questionnaire as done for the token's account.
HttpReply questionnairePage() {
  const QString html = QStringLiteral(
      "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>风险测评</title>"
      "<style>body{font-family:sans-serif;margin:20px;color:#181818}h1{font-size:18px}"
      "#state{border:1px solid #ddd;border-radius:4px;padding:10px;margin-bottom:12px}"
      "label{display:block;margin:6px 0}button{margin-top:12px;padding:6px 24px}</style></head>"
      "<body><h1>客户风险承受能力问卷</h1><div id=\"state\">…</div>"
      "<p>1. 阁下的投资经验？</p><label><input type=\"radio\" name=\"q1\" checked> 一年以下</label>"
      "<label><input type=\"radio\" name=\"q1\"> 一至五年</label><label><input type=\"radio\" name=\"q1\"> 五年以上</label>"
      "<p>2. 阁下可承受的亏损？</p><label><input type=\"radio\" name=\"q2\" checked> 10%以内</label>"
      "<label><input type=\"radio\" name=\"q2\"> 10%-30%</label>"
      "<button id=\"submit\">提交</button><div id=\"done\"></div><script>"
      "var hash=location.hash||'';var q=hash.indexOf('?');"
      "var route=hash?'/'+hash.substring(0,q<0?hash.length:q):'/';"
      "var params=new URLSearchParams(q<0?location.search:hash.substring(q+1));"
      "var token=params.get('token')||'';var locale=params.get('locale')||'';"
      "var known=['zh_CN','zh_TW','en_US'].indexOf(locale)>=0;"
      "var base=location.pathname.replace(/\\/$/,'');"
      "fetch(base+'/check?route='+encodeURIComponent(route)+'&token='+encodeURIComponent(token))"
      ".then(function(r){return r.json()}).then(function(a){document.getElementById('state').textContent="
      "'页面: '+a.page+'  场景: '+(params.get('crpqScene')||'-')+'  令牌: '+a.token+'  账户: '+(a.accountNo||'-')"
      "+'  语言: '+(known?locale:'未知 '+locale)});"
      "document.getElementById('submit').onclick=function(){"
      "fetch(base+'/submit?token='+encodeURIComponent(token)).then(function(r){return r.json()})"
      ".then(function(a){document.getElementById('done').textContent=a.ok?'已提交':'提交失败'})};"
      "</script></body></html>");
  return HttpReply::raw(200, html.toUtf8(), "text/html; charset=utf-8");
}

}  // namespace

AccountCheckRoutes::AccountCheckRoutes(Simulator& sim, UserBook& users, FundPageRoutes& pages)
    : _sim(sim), _users(users), _pages(pages) {
  install();
}

Json AccountCheckRoutes::crpqOutput(const QString& accountNo) const {
  const Account a = _accounts.value(accountNo);
  const CrpqState state = a.crpqDone ? CrpqState::nothingDue : a.crpq;
  const bool prompt =
      state == CrpqState::prompt || state == CrpqState::compulsory || state == CrpqState::assetInconsistent;
  const bool reminder = state == CrpqState::reminder || state == CrpqState::assetInconsistent;
  Json out = Json::object();
  out["completedCrpq"] = a.crpqDone;
  out["forceToCompleteCrpq"] = state == CrpqState::compulsory;
  out["maxPopUpCount"] = a.maxPopUpCount;
  out["needPromptToCompleteCrpq"] = prompt;
  out["popUpCount"] = a.popUpCount;
  out["accountNum"] = accountNo.toStdString();
  out["showReminder"] = reminder;
  out["expiredDate"] = "2027-01-31";
  out["expiredDateTimestamp"] = "1801324800000";
  out["popMessage"] = state == CrpqState::assetInconsistent
                          ? "您的资产情况与风险测评记录不一致，请重新进行风险测评。"
                          : "您的风险测评已过期或未完成，请先完成风险测评。";
  out["popUpType"] = state == CrpqState::assetInconsistent ? "assetInconsistent" : "crpqExpired";
  return out;
}

void AccountCheckRoutes::install() {
  _routes.route(Service::trade, QString::fromLatin1(kDeclareQueryPath), [this](const RecordedRequest& r) {
    const UserBook::BookAccount* a = caller(_users, r);
    if (!a) return noSession();
    return HttpReply::success({{"popUp", account(a->accountNo).declare}});
  });
  _routes.route(Service::trade, QString::fromLatin1(kDeclareAcceptPath), [this](const RecordedRequest& r) {
    const UserBook::BookAccount* a = caller(_users, r);
    if (!a) return noSession();
    Account& script = account(a->accountNo);
    ++script.accepts;
    if (script.acceptFails) return HttpReply::failure(QStringLiteral("99999"), QStringLiteral("系统繁忙"));
    script.declare = false;
    return HttpReply::success(true);
  });
  _routes.route(Service::trade, QString::fromLatin1(kCrpqStatusPath), [this](const RecordedRequest& r) {
    const UserBook::BookAccount* a = caller(_users, r);
    if (!a) return noSession();
    const Json body = r.json().value_or(Json::object());
    const auto it = body.find("accountNo");
    if (it == body.end() || !it->is_string() || json::qstr(*it) != a->accountNo) {
      return HttpReply::failure(QStringLiteral("30002"), QStringLiteral("账户不匹配"));
    }
    return HttpReply::success({{"output", crpqOutput(a->accountNo)}});
  });
  _routes.route(Service::trade, QString::fromLatin1(kBcanStatusPath), [this](const RecordedRequest& r) {
    const UserBook::BookAccount* a = caller(_users, r);
    if (!a) return noSession();
    const Account& script = account(a->accountNo);
    return HttpReply::success({{"clientType", script.clientType.toStdString()}, {"hkidrConsent", script.consent}});
  });
  _routes.route(Service::trade, QString::fromLatin1(kBcanAgreePath), [this](const RecordedRequest& r) {
    const UserBook::BookAccount* a = caller(_users, r);
    if (!a) return noSession();
    Account& script = account(a->accountNo);
    ++script.agrees;
    script.consent = true;
    return HttpReply::success(nullptr);
  });
  _routes.route(Service::customer, QString::fromLatin1(kCrpqPagePath),
             [](const RecordedRequest&) { return questionnairePage(); });
  _routes.route(Service::customer, QString::fromLatin1(kCrpqSubmitPath), [this](const RecordedRequest& r) {
    const QString token = r.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    const QString accountNo = token.isEmpty() ? QString() : _pages.accountOf(token);
    if (accountNo.isEmpty()) return HttpReply::json({{"ok", false}});
    account(accountNo).crpqDone = true;
    return HttpReply::json({{"ok", true}});
  });
}

}  // namespace qorvi::sim
