#include "simulator/activity_routes.h"

#include "simulator/simulator.h"
#include "simulator/user_book.h"

namespace qorvi::sim {

namespace {

struct Offer {
  const char* title;
  const char* body;
};

const Offer kOffers[] = {
    {"新客开户礼", "完成开户并首次入金，即享港股免佣 30 天。"},
    {"美股行情卡", "活动期内交易满 5 笔，赠送美股 Level 1 行情 1 个月。"},
    {"新股认购季", "认购指定新股，融资利息低至 1.8%，名额有限。"},
    {"邀请好友", "每成功邀请一位好友开户入金，双方各得 100 港元现金券。"},
};

// The close button and "don't show again" call the app's web bridge; the
// flag key carries the page's own "aid".
HttpReply ghostPage(const Offer& offer) {
  const QString html = QStringLiteral(
      "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=375\"><title>%1</title>"
      "<style>body{margin:0;background:transparent;font-family:sans-serif}"
      ".card{margin:120px 32px;background:#fff;border-radius:12px;padding:24px;text-align:center;color:#181818}"
      "h1{font-size:20px;color:#E92424;margin:0 0 12px}p{font-size:14px;line-height:22px}"
      "button{margin-top:12px;border:none;border-radius:20px;padding:10px 24px;font-size:14px}"
      "#close{background:#E92424;color:#fff}#never{background:none;color:#888}</style></head>"
      "<body><div class=\"card\"><h1>%1</h1><p>%2</p>"
      "<button id=\"close\">我知道了</button><br><button id=\"never\">不再提示</button></div>"
      "<script>"
      "function call(n,a){var b=window.flutter_inappwebview;return b?b.callHandler.apply(b,[n].concat(a||[])):null;}"
      "var aid=new URLSearchParams(location.search).get('aid')||'';"
      "document.getElementById('close').onclick=function(){call('close_web_view');};"
      "document.getElementById('never').onclick=function(){"
      "call('updateGlobalCache',[{type:'bool',key:'activity_'+aid,value:true}]);call('close_web_view');};"
      "</script></body></html>")
                           .arg(QString::fromUtf8(offer.title), QString::fromUtf8(offer.body));
  return HttpReply::raw(200, html.toUtf8(), "text/html; charset=utf-8");
}

}  // namespace

Json ActivityRoutes::entry(const QString& id, int page) {
  return {{"activityId", id.toStdString()},
          {"popUpUrl", QStringLiteral("/ghost/activity_%1").arg(page).toStdString()},
          {"actionUrl", "/activity"}};
}

Json ActivityRoutes::defaultSignedOutList() {
  return Json::array({entry(QStringLiteral("1001"), 1), entry(QStringLiteral("1002"), 2), entry(QStringLiteral("1001"), 1)});
}

Json ActivityRoutes::defaultSignedInList() {
  return Json::array({entry(QStringLiteral("1001"), 1), entry(QStringLiteral("1002"), 2), entry(QStringLiteral("1003"), 3),
                      entry(QString(), 4)});
}

ActivityRoutes::ActivityRoutes(Simulator& sim, UserBook& users)
    : _sim(sim), _signedOut(defaultSignedOutList()), _signedIn(defaultSignedInList()) {
  sim.route(Service::api, QLatin1String(kActivityPopUpPath), [this, &users](const RecordedRequest& r) {
    const bool signedIn = users.userBySession(QString::fromUtf8(r.header("User-Session"))) != nullptr;
    return HttpReply::success({{"activityPopUpResultList", signedIn ? _signedIn : _signedOut}});
  });
  for (int n = 1; n <= int(std::size(kOffers)); ++n) {
    sim.route(Service::web, QLatin1String(kActivityGhostPrefix) + QString::number(n),
              [offer = kOffers[n - 1]](const RecordedRequest&) { return ghostPage(offer); });
  }
}

void ActivityRoutes::failNext() {
  _sim.enqueue(QLatin1String(kActivityPopUpPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("活动服务繁忙")));
}

void ActivityRoutes::answerNextWith(Json payload) {
  _sim.enqueue(QLatin1String(kActivityPopUpPath), HttpReply::success(payload));
}

}  // namespace qorvi::sim
