#include "simulator/demo_history_seed.h"

#include "simulator/demo_order_seed.h"

#include <QTimeZone>

namespace qorvi::sim {

namespace {

struct OlderSecurity {
  const char* assetCode;
  const char* name;
  double price;
};

constexpr OlderSecurity kOlderSecurities[] = {
    {"00941.HK", "中国移动", 70.0},     {"01299.HK", "友邦保险", 55.0},      {"03690.HK", "美团－Ｗ", 110.0},
    {"00883.HK", "中国海洋石油", 18.5}, {"02020.HK", "安踏体育", 80.0},      {"601318.SH", "中国平安", 45.0},
    {"000858.SZ", "五粮液", 150.0},     {"510300.SH", "沪深300ETF", 3.6},    {"NVDA.US", "英伟达", 480.0},
    {"MSFT.US", "微软", 370.0},
};

// Every client status of the order tables, open ones included (an order
// left open in the history is one the broker still lists as such).
constexpr const char* kOlderStatuses[] = {
    "FILLED",           "CANCEL",         "PARTIALLY_FILLED_CANCEL", "REJECT",     "REJECT_NEW",
    "ORDER_CANCELED",   "PARTIALLY_REJECT", "PARTIALLY_CANCEL",      "APPROVAL_REQUIRED", "APPROVING",
    "IN_PROCESSING",    "UNDER_LISTING",  "PARTIALLY_FILLED",
};

// At-auction and market orders in Hong Kong, grey-market ones on the first
// security, limit orders elsewhere.
QString olderTypeOf(const QString& asset, int i) {
  if (!asset.endsWith(u".HK")) return QStringLiteral("L");
  if (asset.startsWith(u"00941") && i % 3 == 0) return QStringLiteral("G");
  switch (i % 4) {
    case 1: return QStringLiteral("O");
    case 2: return QStringLiteral("MO");
    default: return QStringLiteral("E");
  }
}

double olderFilledOf(const QString& status, double qty) {
  if (status == u"FILLED") return qty;
  if (status.startsWith(u"PARTIALLY")) return qty / 2;
  return 0;
}

}  // namespace

void seedDemoOlderHistory(TradeBook& book, const QString& accountNo, const QDateTime& now) {
  TradeBook::Account& account = book.account(accountNo);
  const QDateTime hk = now.toTimeZone(QTimeZone("Asia/Hong_Kong"));
  for (int i = 0; i < kDemoOlderHistoryOrders; ++i) {
    const OlderSecurity& s = kOlderSecurities[i % 10];
    const QString asset = QString::fromUtf8(s.assetCode);
    const QString status = QString::fromLatin1(kOlderStatuses[i % 13]);
    // Evenly from 92 days back to about 13 months back, newest first.
    const QDateTime at = hk.addDays(-92 - (i * 300) / kDemoOlderHistoryOrders).addSecs(-((i * 1931) % 20000));
    const double qty = asset.endsWith(u".US") ? 10.0 * (1 + i % 3) : 100.0 * (1 + i % 4);
    const double price = s.price + (i % 5) * 0.05;
    Json o = demoOrderJson(accountNo, QStringLiteral("HO%1").arg(i + 1, 4, 10, QLatin1Char('0')), asset,
                           QString::fromUtf8(s.name), i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy"),
                           olderTypeOf(asset, i), status, price, qty, olderFilledOf(status, qty), QStringLiteral("0"), at);
    if (status.startsWith(u"REJECT")) o["hostMessage"] = "价格偏离市价过大，订单被拒绝";
    account.historyOrders.append(std::move(o));
  }
}

}  // namespace qorvi::sim
