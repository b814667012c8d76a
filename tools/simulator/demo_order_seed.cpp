#include "simulator/demo_order_seed.h"

#include <QTimeZone>

namespace qorvi::sim {

namespace {

struct TodaySeed {
  const char* assetCode;
  const char* name;
  const char* side;
  const char* type;
  const char* status;
  double price;
  double qty;
  double filled;
  const char* amend;  // "1": may be modified or cancelled
  const char* session;  // US session, "" for none
  const char* remark;
};

constexpr TodaySeed kToday[] = {
    {"00700.HK", "腾讯控股", "Buy", "E", "UNDER_LISTING", 368.2, 200, 0, "1", "", ""},
    {"09988.HK", "阿里巴巴－Ｗ", "Sell", "L", "PARTIALLY_FILLED", 82.35, 1000, 400, "1", "", ""},
    {"00005.HK", "汇丰控股", "Buy", "E", "FILLED", 63.5, 800, 800, "0", "", ""},
    {"02318.HK", "中国平安", "Buy", "E", "IN_PROCESSING", 41.3, 500, 0, "1", "", ""},
    {"01810.HK", "小米集团－Ｗ", "Buy", "E", "APPROVAL_REQUIRED", 16.84, 2000, 0, "0", "", ""},
    {"00388.HK", "香港交易所", "Sell", "E", "APPROVING", 285.0, 100, 0, "0", "", ""},
    {"01211.HK", "比亚迪股份", "Sell", "E", "PARTIALLY_REJECT", 230.4, 500, 200, "0", "", ""},
    {"00700.HK", "腾讯控股", "Sell", "E", "PARTIALLY_CANCEL", 372.0, 300, 100, "0", "", ""},
    {"09988.HK", "阿里巴巴－Ｗ", "Buy", "L", "PARTIALLY_FILLED_CANCEL", 81.0, 600, 200, "0", "", ""},
    {"00005.HK", "汇丰控股", "Sell", "E", "REJECT", 64.8, 400, 0, "0", "", "价格偏离市价过大，订单被拒绝"},
    {"02318.HK", "中国平安", "Sell", "E", "REJECT_NEW", 42.0, 500, 0, "0", "", ""},
    {"01810.HK", "小米集团－Ｗ", "Sell", "E", "CANCEL", 17.2, 1000, 0, "0", "", ""},
    {"00388.HK", "香港交易所", "Buy", "E", "ORDER_CANCELED", 280.0, 100, 0, "0", "", ""},
    {"600519.SH", "贵州茅台", "Buy", "L", "UNDER_LISTING", 1650.5, 100, 0, "1", "", ""},
    {"000001.SZ", "平安银行", "Buy", "L", "UNDER_LISTING", 10.5, 1000, 0, "1", "", ""},
    {"AAPL.US", "苹果", "Buy", "L", "UNDER_LISTING", 188.25, 20, 0, "1", "1", ""},
    {"00700.HK", "腾讯控股", "Buy", "O", "UNDER_LISTING", 365.0, 100, 0, "1", "", ""},
    {"02015.HK", "理想汽车－Ｗ", "Buy", "G", "UNDER_LISTING", 95.6, 300, 0, "1", "", ""},
};

struct HistorySeed {
  const char* assetCode;
  const char* name;
  double price;
};

constexpr HistorySeed kHistory[] = {
    {"00700.HK", "腾讯控股", 360.0},   {"09988.HK", "阿里巴巴－Ｗ", 80.0}, {"00005.HK", "汇丰控股", 62.0},
    {"02318.HK", "中国平安", 40.0},    {"01810.HK", "小米集团－Ｗ", 16.0}, {"00388.HK", "香港交易所", 280.0},
    {"600519.SH", "贵州茅台", 1640.0}, {"000001.SZ", "平安银行", 10.3},    {"AAPL.US", "苹果", 185.0},
    {"TSLA.US", "特斯拉", 240.0},
};

QString currencyOf(const QString& asset) {
  if (asset.endsWith(u".US")) return QStringLiteral("USD");
  if (asset.endsWith(u".SH") || asset.endsWith(u".SZ")) return QStringLiteral("CNY");
  return QStringLiteral("HKD");
}

}  // namespace

Json demoOrderJson(const QString& accountNo, const QString& id, const QString& asset, const QString& name,
                   const QString& side, const QString& type, const QString& status, double price, double qty,
                   double filled, const QString& amend, const QDateTime& at) {
  const QString code = asset.left(asset.lastIndexOf(u'.'));
  Json o = Json::object();
  o["accountId"] = accountNo.toStdString();
  o["orderId"] = id.toStdString();
  o["stockCode"] = code.toStdString();
  o["assetCode"] = asset.toStdString();
  o["stockName"] = name.toStdString();
  o["orderSide"] = side.toStdString();
  o["orderType"] = type.toStdString();
  o["orderPrice"] = price;
  o["orderQty"] = qty;
  o["filledQty"] = filled;
  o["totalFilledQty"] = filled;
  o["osQty"] = qty - filled;
  o["averagePrice"] = filled > 0 ? price : 0.0;
  o["netAmount"] = filled * price;
  o["closePrice"] = price;
  o["ccy"] = currencyOf(asset).toStdString();
  o["settlementCCY"] = currencyOf(asset).toStdString();
  o["clientOrderStatus"] = status.toStdString();
  const bool open = status == u"UNDER_LISTING" || status == u"PARTIALLY_FILLED" || status == u"IN_PROCESSING";
  o["orderStatus"] = open ? (filled > 0 ? "PARTIALLY_FILLED" : "NEW") : status.toStdString();
  o["amendOrCancelOrder"] = amend.toStdString();
  o["dateTime"] = at.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
  o["hostMessage"] = "";
  o["orderisCancel"] = "N";
  o["commissionCharge"] = filled > 0 ? 50.0 : 0.0;
  o["otherfees"] = filled > 0 ? 12.5 : 0.0;
  return o;
}

void seedDemoOrders(TradeBook& book, const QString& accountNo, const QDateTime& now) {
  TradeBook::Account& account = book.account(accountNo);
  const QDateTime hk = now.toTimeZone(QTimeZone("Asia/Hong_Kong"));
  const QDateTime opening(hk.date(), QTime(9, 30), hk.timeZone());
  int n = 0;
  for (const TodaySeed& s : kToday) {
    ++n;
    Json o = demoOrderJson(accountNo, QStringLiteral("D%1").arg(n, 4, 10, QLatin1Char('0')), QString::fromUtf8(s.assetCode),
                       QString::fromUtf8(s.name), QString::fromLatin1(s.side), QString::fromLatin1(s.type),
                       QString::fromLatin1(s.status), s.price, s.qty, s.filled, QString::fromLatin1(s.amend),
                       opening.addSecs(n * 420));
    if (*s.session) o["tradingSessionId"] = s.session;
    if (*s.remark) o["hostMessage"] = s.remark;
    const QString id = QString::fromStdString(o["orderId"].get<std::string>());
    account.todayOrders.append(std::move(o));
    // The fills as the exchange made them: two deals from 200 shares up.
    const int parts = s.filled >= 200 ? 2 : (s.filled > 0 ? 1 : 0);
    for (int k = 0; k < parts; ++k) {
      const QDateTime at = opening.addSecs(n * 420 + 60 * (k + 1));
      book.addDeal(accountNo, id, at.toString(QStringLiteral("yyyyMMddHHmmss")), s.filled / parts, s.price,
                   k ? QStringLiteral("8888") : QStringLiteral("6999"));
    }
  }
  // Newest first, as the broker pages them: about three a day back to three
  // months ago.
  static const char* const kStatuses[] = {"FILLED", "FILLED", "FILLED", "CANCEL", "PARTIALLY_FILLED_CANCEL", "REJECT"};
  for (int i = 0; i < kDemoHistoryOrders; ++i) {
    const HistorySeed& s = kHistory[i % 10];
    const QDateTime at = hk.addDays(-1 - (i * 90) / kDemoHistoryOrders).addSecs(-((i * 977) % 20000));
    const QString status = QString::fromLatin1(kStatuses[i % 6]);
    const double qty = 100.0 * (1 + i % 5);
    const double filled = status == u"FILLED" ? qty : (status == u"PARTIALLY_FILLED_CANCEL" ? qty / 2 : 0.0);
    account.historyOrders.append(demoOrderJson(accountNo, QStringLiteral("H%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                           QString::fromUtf8(s.assetCode), QString::fromUtf8(s.name),
                                           i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy"), QStringLiteral("L"),
                                           status, s.price + (i % 7) * 0.1, qty, filled, QStringLiteral("0"), at));
  }
}

}  // namespace qorvi::sim
