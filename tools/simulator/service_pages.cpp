#include "simulator/service_pages.h"

#include "simulator/pdf_document.h"
#include "simulator/simulator.h"

namespace qorvi::sim {

namespace {

HttpReply html(const QString& title, const QString& body, const QString& script = {}, int status = 200) {
  const QString page = QStringLiteral(
                           "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=375\"><title>%1</title>"
                           "<style>body{font-family:sans-serif;margin:16px;color:#181818;font-size:14px}"
                           "h1{font-size:18px;margin:0 0 12px}table{width:100%;border-collapse:collapse}"
                           "td,th{padding:8px 4px;border-bottom:1px solid #eee;text-align:left}"
                           "td.n{text-align:right;font-variant-numeric:tabular-nums}.up{color:#e94359}"
                           ".down{color:#14b36b}.muted{color:#888;font-size:12px}"
                           "section{border:1px solid #ddd;border-radius:6px;padding:12px;margin:12px 0}</style>"
                           "</head><body><h1>%1</h1>%2<script>%3</script></body></html>")
                           .arg(title, body, script);
  return HttpReply::raw(status, page.toUtf8(), "text/html; charset=utf-8");
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Fills #args with the page's query parameters, one row each, as the page's
// own script reads them.
const QString kShowQuery = QStringLiteral(
    "var p=new URLSearchParams(location.search);var t=document.getElementById('args');"
    "p.forEach(function(v,k){var r=t.insertRow();r.insertCell().textContent=k;r.insertCell().textContent=v;});");

}  // namespace

void installServicePages(Simulator& sim) {
  sim.route(Service::web, QStringLiteral("/static/general/ex_rate"), [](const RecordedRequest&) {
    struct Rate {
      const char* pair;
      const char* buy;
      const char* sell;
    };
    const Rate rates[] = {{"USD/HKD", "7.7812", "7.8356"}, {"HKD/CNY", "0.9102", "0.9237"},
                          {"USD/CNY", "7.1128", "7.1902"}, {"EUR/HKD", "8.4375", "8.5961"},
                          {"GBP/HKD", "9.8561", "10.0412"}, {"JPY/HKD", "0.05142", "0.05297"}};
    QString rows;
    for (const Rate& r : rates) {
      rows += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td></tr>")
                  .arg(QLatin1String(r.pair), QLatin1String(r.buy), QLatin1String(r.sell));
    }
    return html(QStringLiteral("参考汇率"),
                QStringLiteral("<table><tr><th>货币对</th><th>买入</th><th>卖出</th></tr>%1</table>"
                               "<p class=\"muted\">汇率仅供参考，以实际成交为准。更新于 09:30（香港时间）</p>")
                    .arg(rows));
  });
  sim.route(Service::web, QStringLiteral("/static/general/capital"), [](const RecordedRequest&) {
    struct Flow {
      const char* date;
      const char* kind;
      const char* amount;
      bool in;
    };
    const Flow flows[] = {{"2026-12-18", "存入资金", "+50,000.00 HKD", true},
                          {"2026-12-17", "买入 00700 腾讯控股", "-38,240.00 HKD", false},
                          {"2026-12-15", "股息 00005 汇丰控股", "+1,360.00 HKD", true},
                          {"2026-12-11", "卖出 AAPL 苹果", "+4,512.30 USD", true},
                          {"2026-12-09", "提取资金", "-10,000.00 HKD", false},
                          {"2026-12-02", "利息", "-12.45 HKD", false}};
    QString rows;
    for (const Flow& f : flows) {
      rows += QStringLiteral("<tr><td>%1<div class=\"muted\">%2</div></td><td class=\"n %3\">%4</td></tr>")
                  .arg(QString::fromUtf8(f.kind), QLatin1String(f.date), f.in ? QStringLiteral("up") : QStringLiteral("down"),
                       QLatin1String(f.amount));
    }
    return html(QStringLiteral("资金流水"), QStringLiteral("<table>%1</table>").arg(rows));
  });
  sim.route(Service::web, QStringLiteral("/static/general/rollover_record"), [](const RecordedRequest&) {
    return html(QStringLiteral("转仓记录"),
                QStringLiteral("<table><tr><th>股票</th><th>方向</th><th>数量</th><th>日期</th></tr>"
                               "<tr><td>00700 腾讯控股</td><td>转入</td><td class=\"n\">2,000</td><td>2026-12-10</td></tr>"
                               "<tr><td>AAPL 苹果</td><td>转出</td><td class=\"n\">150</td><td>2026-11-28</td></tr>"
                               "</table>"));
  });
  sim.route(Service::web, QStringLiteral("/static/general/my_statement"), [](const RecordedRequest&) {
    return html(QStringLiteral("我的结单"),
                QStringLiteral("<section><b>2026-12</b><p>日结单 2026-12-18、2026-12-17、2026-12-16</p></section>"
                               "<section><b>2026-11</b><p>月结单 2026-11-30；日结单 20 份</p></section>"));
  });
  sim.route(Service::web, QStringLiteral("/static/general/marker_order_explain"), [](const RecordedRequest&) {
    return html(QStringLiteral("订单类型说明"),
                QStringLiteral("<table><tr><th>类型</th><th>说明</th></tr>"
                               "<tr><td>增强限价单(ELO)</td><td>持续交易时段内，可与最多十个价位的买卖盘配对成交，"
                               "未成交部分保留为限价单。</td></tr>"
                               "<tr><td>限价单(LO)</td><td>只以指定价格配对成交。</td></tr>"
                               "<tr><td>特别限价单(SLO)</td><td>可与最多十个价位配对，未成交部分即时取消。</td></tr>"
                               "<tr><td>竞价限价单(AL)</td><td>开市前及收市竞价时段以指定或更佳价格成交。</td></tr>"
                               "<tr><td>竞价单(AO)</td><td>开市前及收市竞价时段以最终参考平衡价成交，不设价格。</td></tr>"
                               "<tr><td>市价单(MKT)</td><td>以当时市场可成交价格即时成交，成交价可能大幅波动。</td></tr>"
                               "</table>"));
  });
  sim.route(Service::web, QStringLiteral("/static/general/trade/us_trading_session_intro"), [](const RecordedRequest& r) {
    // The after-hours switch moves the end of the extended session.
    const bool switchOn = r.query.queryItemValue(QStringLiteral("usTradeAfterTimeSwitch")) == QLatin1String("true");
    return html(QStringLiteral("美股交易时段"),
                QStringLiteral("<table><tr><th>时段</th><th>美东时间</th></tr>"
                               "<tr><td>盘中</td><td>9:30-16:00</td></tr>"
                               "<tr><td>盘前+盘中</td><td>4:00-16:00</td></tr>"
                               "<tr><td>盘前+盘中+盘后</td><td>%1</td></tr></table>"
                               "<p class=\"muted\">夏令时与冬令时按美东时间计。</p>")
                    .arg(switchOn ? QStringLiteral("4:00-19:45") : QStringLiteral("4:00-20:00")));
  });
  sim.route(Service::web, QStringLiteral("/static/profile/home"), [](const RecordedRequest& r) {
    const QString token = r.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    if (token.isEmpty()) {
      return html(QStringLiteral("个人资料"), QStringLiteral("<p>身份验证失败，请从客户端重新进入。</p>"), {}, 403);
    }
    const QString locale = r.query.queryItemValue(QStringLiteral("locale"), QUrl::FullyDecoded);
    return html(QStringLiteral("个人资料"),
                QStringLiteral("<section><p>姓名：陈大文</p><p>证件：H12****(3)</p><p>电邮：ch***@example.com</p>"
                               "<p>通讯地址：香港九龙****</p></section><p class=\"muted\">语言：%1</p>")
                    .arg(escaped(locale)));
  });
  for (const auto& [path, title] : {std::pair{"/static/exchange/list", "货币兑换"}, std::pair{"/static/selection/list", "选股选息"}}) {
    sim.route(Service::web, QString::fromLatin1(path), [title = QString::fromUtf8(title)](const RecordedRequest& r) {
      const QString account = r.query.queryItemValue(QStringLiteral("accountNo"), QUrl::FullyDecoded);
      return html(title,
                  QStringLiteral("<p>账户：%1</p><section>港币 → 美元　参考价 0.12781</section>"
                                 "<section>美元 → 港币　参考价 7.8121</section><table id=\"args\"></table>")
                      .arg(account.isEmpty() ? QStringLiteral("未登录") : escaped(account)),
                  kShowQuery);
    });
  }
  // The quote-permission centre: the level held per market, what a higher
  // one gives and what it costs; "type" (hk, us, hs) puts its market first.
  sim.route(Service::web, QStringLiteral("/static/general/quote_authority_center"), [](const RecordedRequest& r) {
    struct Market {
      const char* code;
      const char* name;
      const char* held;
      const char* offer;
      const char* price;
    };
    const Market markets[] = {
        {"hk", "港股行情", "LV1 基础行情（延时 15 分钟以内）", "LV2 高级行情：实时十档买卖盘、经纪队列", "HKD 200.00 / 月"},
        {"us", "美股行情", "LV1 基础行情（实时最优报价）", "LV2 全美综合报价：Nasdaq TotalView 深度", "USD 9.90 / 月"},
        {"hs", "A股行情", "LV1 基础行情（五档）", "LV2 十档行情与逐笔成交", "CNY 25.00 / 月"}};
    const QString first = r.query.queryItemValue(QStringLiteral("type"));
    QString sections;
    const auto add = [&](const Market& m) {
      sections += QStringLiteral("<section id=\"%1\"><b>%2</b><p>当前：%3</p><p>可升级：%4</p>"
                                 "<p class=\"muted\">%5　开通后即时生效</p></section>")
                      .arg(QLatin1String(m.code), QString::fromUtf8(m.name), QString::fromUtf8(m.held),
                           QString::fromUtf8(m.offer), QString::fromUtf8(m.price));
    };
    for (const Market& m : markets) {
      if (first == QLatin1String(m.code)) add(m);
    }
    for (const Market& m : markets) {
      if (first != QLatin1String(m.code)) add(m);
    }
    return html(QStringLiteral("我的行情"),
                sections + QStringLiteral("<p class=\"muted\">行情权限按自然月计费，到期前 3 日提醒续费。</p>"));
  });
  // The activity centre: the offers running now.
  sim.route(Service::web, QStringLiteral("/static/general/activity"), [](const RecordedRequest&) {
    return html(QStringLiteral("活动中心"),
                QStringLiteral("<section><b>新客开户礼</b><p>开户并入金满 10,000 港元，送港股 Level 2 行情 3 个月。</p>"
                               "<p class=\"muted\">活动时间：2026-12-01 至 2027-01-31</p></section>"
                               "<section><b>美股免佣月</b><p>活动期内美股交易佣金全免，平台费照收。</p>"
                               "<p class=\"muted\">活动时间：2026-12-15 至 2027-01-15</p></section>"
                               "<section><b>转仓有礼</b><p>转入港股或美股市值满 50,000 港元，送 300 港元现金券。</p>"
                               "<p class=\"muted\">长期有效</p></section>"));
  });
  sim.route(Service::web, QStringLiteral("/static/funds/desk_home"), [](const RecordedRequest&) {
    return html(QStringLiteral("基金总览"),
                QStringLiteral("<section><b>货币基金</b><p>7 日年化 3.82%　南方东英港元货币市场 ETF</p></section>"
                               "<section><b>债券基金</b><p>近 1 年 +5.14%　景顺亚洲债券基金</p></section>"
                               "<p class=\"muted\">刷新次数：<span id=\"refreshes\">0</span>　"
                               "最后消息：<span id=\"last\">-</span></p>"),
                QStringLiteral("var n=0;window.addEventListener('onAppWebViewPostMessage',function(e){"
                               "var d=e.detail||{};if(d.message==='REFRESH'){n++;"
                               "document.getElementById('refreshes').textContent=n;}"
                               "document.getElementById('last').textContent=JSON.stringify(d);});"));
  });
  sim.route(Service::ods, QStringLiteral("/mobile/"), [](const RecordedRequest&) {
    return html(QStringLiteral("业务办理"),
                QStringLiteral("<p>业务：<span id=\"route\">-</span></p><table id=\"args\"></table>"),
                QStringLiteral("var h=location.hash.replace(/^#\\/?/,'');var q=h.indexOf('?');"
                               "var route=q<0?h:h.substring(0,q);var names={'business/':'业务办理',"
                               "'business/11001':'存款','business/11002':'提款','business/11003':'资金内转',"
                               "'business/11021':'提前还息','business/19520/business_accept':'股票定投',"
                               "'business/19520/create_drip':'定投'};"
                               "document.getElementById('route').textContent=(names[route]||'未知业务')+' ('+route+')';"
                               "var p=new URLSearchParams(q<0?'':h.substring(q+1));var t=document.getElementById('args');"
                               "p.forEach(function(v,k){var r=t.insertRow();r.insertCell().textContent=k;"
                               "r.insertCell().textContent=v;});"));
  });
  for (const char* path : {"/cis", "/cis/"}) {
    sim.route(Service::customer, QString::fromLatin1(path), [](const RecordedRequest&) {
    return html(QStringLiteral("客户服务"),
                QStringLiteral("<section><b>邀请好友</b><p>好友开户并入金，双方各得港股免佣 60 天。</p></section>"
                               "<section><b>开户进度查询</b><p>请输入手机号码查询。</p></section>"));
    });
  }
  // The developer tools' stand-ins for outside sites, the local test
  // server's launch pop-up and the test edition's download.
  sim.route(Service::web, QString::fromLatin1(kDevTestSitePath), [](const RecordedRequest&) {
    return html(QStringLiteral("测试站点"), QStringLiteral("<p>开发者工具的外部测试页面。</p>"));
  });
  sim.route(Service::web, QString::fromLatin1(kDevShopSitePath), [](const RecordedRequest&) {
    return html(QStringLiteral("购物站点"), QStringLiteral("<p>开发者工具的外部购物页面。</p>"));
  });
  sim.route(Service::web, QString::fromLatin1(kDevLaunchActivityPath), [](const RecordedRequest&) {
    return html(QStringLiteral("首页活动"),
                QStringLiteral("<section><b>开户送行情</b><p>新开户即送港股 Level 2 行情 30 天。</p></section>"
                               "<button id=\"close\">关闭</button>"),
                QStringLiteral("document.getElementById('close').onclick=function(){"
                               "if(typeof pc_bridge!=='undefined')pc_bridge.sendMessage('close_web_view','c1','[]');};"));
  });
  sim.route(Service::web, QString::fromLatin1(kDevDownloadPath), [](const RecordedRequest&) {
    return html(QStringLiteral("APP下载"), QStringLiteral("<p>宏证国际APP（测试版）下载页。</p>"));
  });
  sim.route(Service::web, QString::fromLatin1(kTestPdfPath), [](const RecordedRequest&) {
    QByteArray content;
    content += "BT /F1 20 Tf 72 770 Td (Test PDF) Tj ET\n";
    content += "BT /F1 12 Tf 72 740 Td (A one-page document for the developer options.) Tj ET\n";
    content += "0.8 G 72 728 m 523 728 l S\n";
    return HttpReply::raw(200, onePagePdf(content), "application/pdf");
  });
}

}  // namespace qorvi::sim
