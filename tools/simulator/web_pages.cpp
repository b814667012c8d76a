#include "simulator/web_pages.h"

namespace qorvi::sim {

namespace {

HttpReply page(const QString& title, const QString& body) {
  const QString html = QStringLiteral(
                           "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
                           "<style>body{font-family:sans-serif;margin:24px;color:#181818}"
                           "h1{font-size:18px}section{border:1px solid #ddd;border-radius:4px;padding:12px;"
                           "margin:12px 0}</style></head><body><h1>%1</h1>%2</body></html>")
                           .arg(title, body);
  return HttpReply::raw(200, html.toUtf8(), "text/html; charset=utf-8");
}

}  // namespace

void installWebPages(QHash<QString, HttpHandler>& handlers, const std::function<QString(const QString&)>& key) {
  handlers.insert(key(QLatin1String(kCustomerServicePath)), [](const RecordedRequest&) {
    return page(QStringLiteral("在线客服"),
                QStringLiteral("<p>您好，欢迎咨询在线客服。</p><p>服务时间：交易日 09:00–18:00（香港时间）</p>"
                               "<section>常见问题：开户进度、资金存取、交易规则、行情权限</section>"));
  });
  handlers.insert(key(QLatin1String(kActivityPagePath)), [](const RecordedRequest&) {
    return page(QStringLiteral("活动中心"),
                QStringLiteral("<section><b>新客开户礼</b><p>完成开户并首次入金，即享港股免佣 30 天。</p></section>"
                               "<section><b>美股行情卡</b><p>活动期内交易满 5 笔，赠送美股 Level 1 行情 1 个月。</p>"
                               "</section>"));
  });
  handlers.insert(key(QLatin1String(kWechatPagePath)), [](const RecordedRequest&) {
    return page(QStringLiteral("关注公众号"),
                QStringLiteral("<section><b>宏川证券服务号</b><p>微信搜索“宏川证券”，或扫描服务号二维码关注。</p>"
                               "<p>关注后可接收成交提醒、新股认购提示与每日市场早报。</p></section>"));
  });
}

}  // namespace qorvi::sim
