#include "simulator/function_centre_book.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::sim {

namespace {

struct Entry {
  const char* function;  // "qorv://invoke/function/" + this
  const char* picture;   // the built-in asset's name
  const char* web;       // a picture served here instead, or null
  const char* webType;   // "png" or "svg"
  const char* titleHans;
  const char* titleHant;
  const char* titleUs;
  const char* descHans;
  const char* descHant;
  const char* descUs;
};

struct Group {
  const char* nameHans;
  const char* nameHant;
  const char* nameUs;
  std::vector<Entry> entries;
};

// The built-in list's groups; a few entries show pictures from this web service.
const std::vector<Group>& groups() {
  static const std::vector<Group> g = {
      {"股票", "股票", "Stock",
       {{"fast_trade", "trade_entry_ksjy", "fast_trade", "png", "快捷交易", "快捷交易", "Fast Trade", "进行便捷交易",
         "進行便捷交易", "Conduct convenient transactions"},
        {"ipo_center", "trade_entry_xgrg", nullptr, nullptr, "新股认购", "新股認購", "IPO", "玩转港股IPO打新",
         "玩轉港股IPO打新", "convenient HongKong IPO"},
        {"trade_order_list", "trade_entry_jrdd", nullptr, nullptr, "今日订单", "今日訂單", "Today's order",
         "查询当前交易订单", "查詢當前交易訂單", "Search Today Order"},
        {"trade_order_list_history", "trade_entry_more", nullptr, nullptr, "历史订单", "歷史訂單", "Historical orders",
         "查询历史交易订单", "查詢歷史交易訂單", "Search History Order"},
        {"account_rollover", "trade_entry_zcjl", nullptr, nullptr, "转仓记录", "轉倉記錄", "Transfer Records",
         "转入转出记录查询", "轉入轉出記錄查詢", "Search RollOver Record"},
        {"trade_page_grey_market", "trade_entry_grey_market", "grey_market", "svg", "暗盘交易", "暗盤交易",
         "Grey market trading", "暗盘是新股的风向标", "暗盤是新股的風向標", "The dark market is a bellwether for new shares"},
        {"selection_stock", "trade_entry_xgxx", nullptr, nullptr, "选股选息", "選股選息",
         "Stock selection and dividend selection", "自由选择股票或股息", "自由選擇股票或股息",
         "Free choice of stocks or dividends"},
        {"stock_invest", "function_stock_invest", nullptr, nullptr, "股票定投", "股票定投", "Stock order vote",
         "定期定额自动定投", "定期定額自動定投", "Subscribe to stocks and enjoy compound interest"}}},
      {"资金", "資金", "Capital",
       {{"deposit", "trade_entry_deposit", "deposit", "png", "存款", "存款", "Deposit", "存入资金", "存入資金", "Cash In"},
        {"withdraw", "trade_entry_withdraw", nullptr, nullptr, "提款", "提款", "Withdraw", "提取资金", "提取資金",
         "Cash Out"},
        {"edda", "trade_entry_edda", nullptr, nullptr, "eDDA", "eDDA", "eDDA", "FPS转数快快速入金", "FPS轉數快快速入金",
         "eDDA"},
        {"money-transfer-in", "trade_entry_zijinneizhuan", nullptr, nullptr, "资金内转", "資金內轉",
         "Internal transfer of funds", "跨账号资金划拨", "跨帳號資金劃撥", "Cross account fund transfer"},
        {"exchange_currency", "trade_entry_currency_exchange", nullptr, nullptr, "货币兑换", "貨幣兌換",
         "currency exchange", "自助兑换、方便快捷", "自助兌換、方便快捷", "Self-service exchange, convenient and fast"},
        {"crjjl", "trade_entry_crjjl", nullptr, nullptr, "出入金记录", "出入金記錄", "Deposit and withdrawal records",
         "提/存款记录", "提/存款記錄", "Cash Inout Record"},
        {"refer_currency_rate", "trade_entry_ckhl", "exchange_rate", "svg", "参考汇率", "參考匯率",
         "reference exchange rate", "货币汇率仅供参考", "貨幣匯率僅供參考", "Currency exchange rate"},
        {"capital_flow", "trade_entry_capital_flow", nullptr, nullptr, "资金流水", "資金流水", "Capital flow",
         "查看资金流水记录", "查看資金流水記錄", "View capital flow history"}}},
      {"账户", "賬戶", "Account",
       {{"account_profile", "trade_entry_account_profile", nullptr, nullptr, "个人资料", "個人資料",
         "personal information", "查询个人账户信息", "查詢個人賬戶信息", "Search Person Profile"},
        {"check_bcan", "trade_entry_hkidr", nullptr, nullptr, "港股实名制", "港股實名制",
         "Hong Kong stocks real-name system", "港股实名制", "港股實名制", "HKIDR"},
        {"activity_center", "trade_entry_activity_center", nullptr, nullptr, "活动中心", "活動中心", "activity Center",
         "限时活动抢先看", "限時活動搶先看", "Activity Center"},
        {"quote_permission", "trade_entry_quote_permission", nullptr, nullptr, "我的行情", "我的行情", "my quotes",
         "开通高级行情权限", "開通高級行情權限", "My Permission"},
        {"invite_user", "trade_entry_invite", nullptr, nullptr, "在线开户", "在線開戶", "Open an account online",
         "7x24小时在线开户", "7x24小時在線開戶", "7x24 OpenAccount Online"},
        {"crpq", "trade_entry_fxcp", nullptr, nullptr, "风险测评", "風險測評", "Risk assessment", "在线风险评估",
         "在線風險評估", "CRPQ"},
        {"my_statement", "trade_entry_statement", "statement", "png", "我的结单", "我的結單", "my statement",
         "查询日/月结单", "查詢日/月結單", "Search My Statement"},
        {"manager_current_account", "trade_entry_account_set", nullptr, nullptr, "账户设置", "賬戶設置",
         "account settings", "证券交易账户设置", "證券交易賬戶設置", "Account Setting"},
        {"logout_account", "trade_entry_account_logout", nullptr, nullptr, "退出", "退出", "sign out", "退出证券账户",
         "退出證券賬戶", "Logout"}}},
      {"业务办理", "業務辦理", "Business processing",
       {{"business_processing", "trade_entry_business_processing", nullptr, nullptr, "业务办理", "業務辦理",
         "Business processing", "提供账户激活、客户资料更改等功能", "提供帳戶激活、客戶資料更改等功能",
         "Account activation and Customer information modification"}}},
  };
  return g;
}

std::string s(const char* text) { return std::string(text); }

// The ground and mark colours of a served picture, by name and theme.
QColor groundOf(const QString& name, bool dark) {
  const uint hue = qHash(name) % 360;
  return QColor::fromHsv(static_cast<int>(hue), dark ? 150 : 190, dark ? 150 : 230);
}

QByteArray picturePng(const QString& name, bool dark) {
  QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(4, 4, 88, 88), 24, 24);
  p.fillPath(box, groundOf(name, dark));
  p.setPen(QPen(dark ? QColor(0x1B, 0x1D, 0x24) : QColor(Qt::white), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(30, 48), QPointF(66, 48));
  p.drawLine(QPointF(48, 30), QPointF(48, 66));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The mark of a served SVG picture: a half moon for the grey market, two
// opposed arrows for the exchange rates, a filled dot for any other.
QString svgMark(const QString& name, const QString& mark) {
  if (name == u"grey_market") {
    return QStringLiteral("<circle cx=\"48\" cy=\"48\" r=\"22\" fill=\"none\" stroke=\"%1\" stroke-width=\"6\"/>"
                          "<path d=\"M48 26 A22 22 0 0 0 48 70 Z\" fill=\"%1\"/>")
        .arg(mark);
  }
  if (name == u"exchange_rate") {
    return QStringLiteral("<path d=\"M26 42 H68 M58 32 L68 42 L58 52 M70 56 H28 M38 46 L28 56 L38 66\" fill=\"none\" "
                          "stroke=\"%1\" stroke-width=\"6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
        .arg(mark);
  }
  return QStringLiteral("<circle cx=\"48\" cy=\"48\" r=\"16\" fill=\"%1\"/>").arg(mark);
}

QByteArray pictureSvg(const QString& name, bool dark) {
  const QString ground = groundOf(name, dark).name();
  const QString mark = dark ? QStringLiteral("#1B1D24") : QStringLiteral("#FFFFFF");
  return (QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">"
                         "<rect x=\"4\" y=\"4\" width=\"88\" height=\"88\" rx=\"24\" fill=\"%1\"/>")
              .arg(ground) +
          svgMark(name, mark) + QStringLiteral("</svg>"))
      .toUtf8();
}

}  // namespace

Json functionCentreGroups(const QUrl& webBase) {
  Json list = Json::array();
  for (const Group& g : groups()) {
    Json entries = Json::array();
    for (const Entry& e : g.entries) {
      std::string light = "assets://assets/images/" + s(e.picture) + ".png";
      std::string dark = light;
      std::string type = "png";
      if (e.web) {
        QUrl at = webBase;
        at.setPath(QStringLiteral("/icons/function/%1_light.%2").arg(QLatin1String(e.web), QLatin1String(e.webType)));
        light = at.toString().toStdString();
        at.setPath(QStringLiteral("/icons/function/%1_dark.%2").arg(QLatin1String(e.web), QLatin1String(e.webType)));
        dark = at.toString().toStdString();
        type = e.webType;
      }
      entries.push_back(Json{{"routeType", "1"},
                             {"routeLink", "qorv://invoke/function/" + s(e.function)},
                             {"darkImgUrl", dark},
                             {"lightImgUrl", light},
                             {"titleHans", s(e.titleHans)},
                             {"titleHant", s(e.titleHant)},
                             {"titleUs", s(e.titleUs)},
                             {"descHans", s(e.descHans)},
                             {"descHant", s(e.descHant)},
                             {"descUs", s(e.descUs)},
                             {"darkImgType", type},
                             {"lightImgType", type}});
    }
    list.push_back(Json{{"nameHans", s(g.nameHans)},
                        {"nameHant", s(g.nameHant)},
                        {"nameUs", s(g.nameUs)},
                        {"entryList", std::move(entries)}});
  }
  return list;
}

Json functionCentreRecord(const Json& groups) {
  return Json{{"configCode", kFunctionCentreCode}, {"platform", 4}, {"defaultConfigContent", groups.dump()}};
}

void installFunctionPictureRoutes(QHash<QString, HttpHandler>& handlers) {
  for (const Group& g : groups()) {
    for (const Entry& e : g.entries) {
      if (!e.web) continue;
      const QString name = QLatin1String(e.web);
      const bool svg = qstrcmp(e.webType, "svg") == 0;
      for (const bool dark : {false, true}) {
        const QString path =
            QStringLiteral("/icons/function/%1_%2.%3").arg(name, dark ? u"dark"_qs : u"light"_qs, svg ? u"svg"_qs : u"png"_qs);
        handlers.insert(path, [name, dark, svg](const RecordedRequest&) {
          return svg ? HttpReply::raw(200, pictureSvg(name, dark), "image/svg+xml")
                     : HttpReply::raw(200, picturePng(name, dark), "image/png");
        });
      }
    }
  }
}

}  // namespace qorvi::sim
