#include "simulator/demo_fund_seed.h"

#include "simulator/demo_trade_seed.h"
#include "simulator/fund_listing.h"
#include "simulator/fund_routes.h"
#include "simulator/simulator.h"

#include <QLocale>

namespace qorvi::sim {

namespace {

// The desk-detail page's full-screen echo and its bottom-panel button.
constexpr char kDeskDetailScript[] =
    "window.addEventListener('onAppWebViewPostMessage',function(e){"
    "document.title=JSON.stringify(e.detail||{});});"
    "var calls=0,hidden=false;"
    "window.sendBottomVisible=function(v){"
    "if(typeof pc_bridge==='undefined')return false;var id='bottom-'+(++calls);"
    "pc_bridge.registerCallback(id,function(a){if(typeof a==='string'){try{a=JSON.parse(a);}catch(e){}}"
    "document.getElementById('bottom-reply').textContent=calls+':'+JSON.stringify(a===undefined?null:a);});"
    "pc_bridge.sendMessage('bottomVisibleChange',id,JSON.stringify([v]));return true;};"
    "var b=document.createElement('button');b.id='bottom-toggle';b.textContent='\\u6536\\u8d77\\u5e95\\u90e8';"
    "b.style.cssText='margin-top:16px;padding:8px 16px;font-size:14px';"
    "b.onclick=function(){hidden=!hidden;window.sendBottomVisible(hidden);"
    "b.textContent=hidden?'\\u5c55\\u5f00\\u5e95\\u90e8':'\\u6536\\u8d77\\u5e95\\u90e8';};"
    "var r=document.createElement('p');r.id='bottom-reply';r.style.cssText='color:#888;font-size:12px';"
    "document.body.appendChild(b);document.body.appendChild(r);";

struct FundHoldingSeed {
  int fund;         // index into the listing
  int baseType;     // 0: the broker leaves the type out
  const char* totalQty;
  const char* tradeQty;
  double close;
  double avgPrice;
  double marginRatio;  // percent
};

// Equity, money-market, bond, mixed, one without a type, a second equity
// fund with a four-decimal share count.
constexpr FundHoldingSeed kFundHoldings[] = {
    {0, 2, "12000", "12000", 12.3456, 11.02, 50},
    {3, 1, "250000.5", "250000.5", 1.0012, 1.0, 70},
    {5, 3, "8000", "6000", 98.76, 101.5, 60},
    {8, 4, "3300.25", "3300.25", 15.4, 14.1, 40},
    {11, 0, "5000", "0", 10.02, 10.0, 0},
    {14, 2, "1234.5678", "1234.5678", 25.67, 28.9, 0},
};

// Every status the broker reports, and one it never sent before.
const char* const kFundStatuses[] = {"Accepting",      "Accepted", "Confirmed",  "Exported",      "PendingConfirm",
                                 "ConfirmSuccess", "Settling", "SettleFail", "SettleSuccess", "Cancelling",
                                 "Cancel",         "Reject",   "AcceptFail", "ConfirmFail",   "Foo"};

std::string fundStd(const QString& text) { return text.toStdString(); }

}  // namespace

double demoFundMarketValue() {
  double total = 0;
  for (const FundHoldingSeed& s : kFundHoldings) total += QString::fromLatin1(s.totalQty).toDouble() * s.close;
  return total;
}

void seedDemoFunds(FundBook& book, const FundListing& listing, const QString& accountNo, QDate today) {
  const QList<ListedFund>& funds = listing.funds();
  if (funds.size() < 20) return;
  Json positions = Json::array();
  const double total = demoFundMarketValue();
  for (const FundHoldingSeed& s : kFundHoldings) {
    const ListedFund& f = funds[s.fund];
    const double qty = QString::fromLatin1(s.totalQty).toDouble();
    const double value = qty * s.close;
    const double profit = (s.close - s.avgPrice) * qty;
    Json p{{"isin", fundStd(f.isin)},
           {"productCode", fundStd(f.isin.right(6))},
           {"produceName", fundStd(f.nameSc)},
           {"totalQty", s.totalQty},
           {"tradeQty", s.tradeQty},
           {"currency", fundStd(f.currency)},
           {"mktValue", QString::number(value, 'f', 4).toStdString()},
           {"avgPrice", s.avgPrice},
           {"close", s.close},
           {"profit", profit},
           {"profitRatio", (s.close - s.avgPrice) / s.avgPrice * 100.0},
           {"mktValueRatio", value / total},
           {"marginValue", value * s.marginRatio / 100.0},
           {"marginRatio", s.marginRatio}};
    if (s.baseType != 0) p["baseType"] = s.baseType;
    positions.push_back(std::move(p));
  }
  book.setMainAsset(accountNo, Json{{"accountNo", fundStd(accountNo)},
                                    {"purchasingPower", 286540.35},
                                    {"availableBalance", 180000.0},
                                    {"mktValue", QString::number(total, 'f', 2).toStdString()},
                                    {"accountProfit", "15230.55"},
                                    {"fundPositionList", positions}});
  // Oldest first: the book answers newest first.
  const int count = int(std::size(kFundStatuses));
  for (int i = 0; i < count; ++i) {
    const ListedFund& f = funds[(i * 3) % 20];
    const bool purchase = i % 3 != 1;
    const QDate day = today.addDays(-(count - 1 - i) * 6);
    const QString time = QStringLiteral("%1 %2:%3:%4")
                             .arg(day.toString(QStringLiteral("yyyy/MM/dd")))
                             .arg(9 + i % 7, 2, 10, QLatin1Char('0'))
                             .arg((i * 13) % 60, 2, 10, QLatin1Char('0'))
                             .arg((i * 29) % 60, 2, 10, QLatin1Char('0'));
    Json order{{"accountNo", fundStd(accountNo)},
               {"ccy", fundStd(f.currency)},
               {"exchangeCode", "FUND"},
               {"isin", fundStd(f.isin)},
               {"orderSide", purchase ? "STR" : "REDMF"},
               {"orderDate", fundStd(day.toString(QStringLiteral("yyyyMMdd")))},
               {"orderTime", fundStd(time)},
               {"productCode", fundStd(f.isin.right(6))},
               {"productName", fundStd(f.nameSc)},
               {"serialNo", fundStd(QStringLiteral("F%1%2").arg(accountNo.right(2)).arg(1001 + i))},
               {"orderStatus", kFundStatuses[i]}};
    if (purchase) {
      const double amount = 10000.0 * (1 + i % 5) + (i % 2 ? 0.5 : 0);
      order["netAmount"] = amount;
      order["orderQty"] = 0;
      order["feeRate"] = i % 2 ? 0.015 : 0.00125;
      order["feePrice"] = amount * order["feeRate"].get<double>() + 0.005;
    } else {
      order["orderQty"] = i % 2 ? 1500 : 820.75;
      order["netAmount"] = 0;
      order["feeRate"] = 0;
      order["feePrice"] = 0;
    }
    book.addOrder(accountNo, order);
  }
}

void seedDemoFundBook(Simulator& sim, FundBook& book, const FundListing& listing, QDate today) {
  for (const char* account : {kDemoCashAccount, kDemoMarginAccount}) {
    seedDemoFunds(book, listing, QString::fromLatin1(account), today);
  }
  book.setRiskResult(QString::fromLatin1(kDemoCashAccount), Json{{"result", "2"}, {"investmentStrategy", "M"}});
  book.setRiskResult(QString::fromLatin1(kDemoMarginAccount), Json{{"result", "3"}, {"investmentStrategy", "A"}});
  book.setRiskResult(QStringLiteral("80000003"), Json{{"result", "1"}, {"investmentStrategy", ""}});
  // The broker's fund pages, on the fund web host: an order's detail and
  // every listed fund's detail without the earnings part.
  for (const char* account : {kDemoCashAccount, kDemoMarginAccount}) {
    for (const Json& order : book.orders(QString::fromLatin1(account))) {
      const QString serial = json::qstr(order.value("serialNo", Json()));
      sim.route(Service::web, QStringLiteral("/static/funds/order_detail/") + serial,
                [serial, order](const RecordedRequest& r) {
                  return fundStandInPage(QStringLiteral("订单详情"),
                                         {{QStringLiteral("订单号"), serial},
                                          {QStringLiteral("基金"), json::qstr(order.value("productName", Json()))},
                                          {QStringLiteral("基金代码"), r.query.queryItemValue(QStringLiteral("isin"))},
                                          {QStringLiteral("状态"), json::qstr(order.value("orderStatus", Json()))},
                                          {QStringLiteral("下单时间"), json::qstr(order.value("orderTime", Json()))}});
                });
    }
  }
  for (const ListedFund& f : listing.funds()) {
    sim.route(Service::web, QStringLiteral("/static/funds/detail/") + f.isin, [f](const RecordedRequest&) {
      return fundStandInPage(f.nameSc, {{QStringLiteral("基金代码"), f.isin},
                                        {QStringLiteral("英文名称"), f.nameEn},
                                        {QStringLiteral("币种"), f.currency},
                                        {QStringLiteral("单位净值"), QString::number(f.nav, 'f', 4)}});
    });
    // The self-select page's centre: the fund's desk detail. Its title shows
    // the last "onAppWebViewPostMessage" detail (full-screen messages); the
    // button #bottom-toggle folds and unfolds the page's bottom panels through
    // the bridge method "bottomVisibleChange" (window.sendBottomVisible(v)
    // sends any argument), and the last answer lands in #bottom-reply.
    sim.route(Service::web, QStringLiteral("/static/funds/desk_detail/") + f.isin, [f](const RecordedRequest&) {
      return fundStandInPage(f.nameSc,
                             {{QStringLiteral("基金代码"), f.isin},
                              {QStringLiteral("币种"), f.currency},
                              {QStringLiteral("单位净值"), QString::number(f.nav, 'f', 4)}},
                             QString::fromLatin1(kDeskDetailScript));
    });
    // The trade page's fund trading.
    sim.route(Service::web, QStringLiteral("/static/funds/desk_trade/") + f.isin, [f](const RecordedRequest&) {
      return fundStandInPage(QStringLiteral("基金交易 · ") + f.nameSc,
                             {{QStringLiteral("基金代码"), f.isin},
                              {QStringLiteral("英文名称"), f.nameEn},
                              {QStringLiteral("币种"), f.currency},
                              {QStringLiteral("申购"), QStringLiteral("最低 ") + QLocale(QLocale::English).toString(f.minimumInitial, 'f', 2) + u' ' + f.currency},
                              {QStringLiteral("赎回"), QStringLiteral("T+3 到账")}});
    });
  }
}

}  // namespace qorvi::sim
