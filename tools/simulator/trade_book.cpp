#include "simulator/trade_book.h"

#include "clock/clock.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

QString bookText(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return QString();
  if (it->is_string()) return json::qstr(*it);
  return QString::fromStdString(json::dump(*it));
}

std::optional<double> bookNumber(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// "00700.HK" -> ("00700", "00700.HK"); a bare code is a Hong Kong one.
QPair<QString, QString> codes(const QString& given) {
  const qsizetype dot = given.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {given, given + QStringLiteral(".HK")};
  return {given.left(dot), given.left(dot) + given.mid(dot).toUpper()};
}

QString currencyOf(const QString& assetCode) {
  const QString market = assetCode.mid(assetCode.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
  if (market == u"US") return QStringLiteral("USD");
  if (market == u"SH" || market == u"SZ") return QStringLiteral("CNY");
  return QStringLiteral("HKD");
}

Json baseAssets() {
  Json out = Json::object();
  for (const char* key : {"mktValue", "availableBalance", "todayProfit", "accountProfit", "purchasingPower",
                          "todayProfitRatio", "cashOnHold", "cashOnFlow", "openBalance", "t1Balance",
                          "marginableValue", "creditLimit", "marginableRatio", "maxExposure", "todayBS",
                          "ledgerBalance", "marginRisk"}) {
    out[key] = 0.0;
  }
  return out;
}

bool isOpen(const Json& order) {
  const QString status = bookText(order, "orderStatus");
  return status == u"NEW" || status == u"PARTIALLY_FILLED";
}

}  // namespace

TradeBook::TradeBook() {
  setRate(QStringLiteral("HKD"), 1.0);
  setRate(QStringLiteral("USD"), 7.8);
  setRate(QStringLiteral("CNY"), 1.08);
}

void TradeBook::setRate(const QString& ccy, double xrateBase) {
  for (auto& [name, value] : _rates) {
    if (name == ccy) {
      value = xrateBase;
      return;
    }
  }
  _rates.append({ccy, xrateBase});
}

double TradeBook::rate(const QString& ccy) const {
  for (const auto& [name, value] : _rates) {
    if (name == ccy) return value;
  }
  return 1.0;
}

TradeBook::Account& TradeBook::account(const QString& accountNo) {
  auto it = _accounts.find(accountNo);
  if (it == _accounts.end()) {
    it = _accounts.insert(accountNo, Account{});
    it->cash.insert(QStringLiteral("HKD"), 0.0);
    it->sessionRule = Json{{"allowGreyMarketTrade", "Y"},  {"allowHkExShortSell", "N"}, {"allowShortSell", "N"},
                           {"cashOnlyIndicator", "N"},      {"commissionRate", "0.0003"}, {"defaultOrderType", "L"},
                           {"loginType", "1"},              {"minCommissionAmount", "3"}, {"orderTypeAllowed", "LEAUG"},
                           {"status", "A"},                 {"suspendedMarket", ""},      {"useMarginIndicator", "N"}};
  }
  return *it;
}

const TradeBook::Account* TradeBook::findAccount(const QString& accountNo) const {
  const auto it = _accounts.find(accountNo);
  return it == _accounts.end() ? nullptr : &*it;
}

void TradeBook::setCash(const QString& accountNo, const QString& ccy, double amount) {
  Account& a = account(accountNo);
  a.cash.insert(ccy, amount);
  // A new balance ends an available figure set for the old one; what is
  // available follows the balance less what is held again.
  a.available.remove(ccy);
}

void TradeBook::setInterest(const QString& accountNo, const QString& ccy, double amount) {
  account(accountNo).interest.insert(ccy, amount);
}

void TradeBook::setAvailable(const QString& accountNo, const QString& ccy, double amount) {
  account(accountNo).available.insert(ccy, amount);
}

void TradeBook::setFrozen(const QString& accountNo, const QString& ccy, double amount) {
  account(accountNo).frozen.insert(ccy, amount);
}

void TradeBook::setHolding(const QString& accountNo, const Holding& holding) {
  account(accountNo).positions.insert(holding.assetCode, holding);
}

void TradeBook::setSessionRule(const QString& accountNo, const Json& rule) { account(accountNo).sessionRule = rule; }

void TradeBook::addHistoryOrders(const QString& accountNo, int count, const QString& stockCode) {
  Account& a = account(accountNo);
  for (int i = 0; i < count; ++i) {
    Json body{{"stockCode", stockCode.toStdString()}, {"orderPrice", 10.0 + i * 0.01}, {"orderQty", 100},
              {"orderSide", i % 2 ? "Sell" : "Buy"},  {"hKEXOrderType", "L"}};
    Json order = newOrderJson(accountNo, body, stockCode);
    order["orderId"] = QStringLiteral("H%1").arg(a.historyOrders.size() + 1).toStdString();
    order["orderStatus"] = "FILLED";
    order["clientOrderStatus"] = "FILLED";
    order["osQty"] = 0.0;
    order["filledQty"] = 100.0;
    order["totalFilledQty"] = 100.0;
    a.historyOrders.append(order);
  }
}

void TradeBook::setDualCounter(const QString& source, const QString& target) { _dual.append({source, target}); }

void TradeBook::script(const QString& path, const OrderScript& script) { _scripts[path].append(script); }

OrderScript TradeBook::nextScript(const QString& path) {
  auto it = _scripts.find(path);
  if (it == _scripts.end() || it->isEmpty()) return OrderScript{};
  return it->takeFirst();
}

Json TradeBook::newOrderJson(const QString& accountNo, const Json& body, const QString& stockCode) {
  const auto [code, asset] = codes(stockCode);
  const double price = bookNumber(body, "orderPrice").value_or(0.0);
  const double qty = bookNumber(body, "orderQty").value_or(0.0);
  // The broker's order time: "yyyyMMddHHmmss", Hong Kong time.
  const QString now = clock::defaultClock().nowIn(clock::kHongKong)
                          .toString(QStringLiteral("yyyyMMddHHmmss"));
  Json o = Json::object();
  o["accountId"] = accountNo.toStdString();
  o["averagePrice"] = 0.0;
  o["ccy"] = currencyOf(asset).toStdString();
  o["clientReferenceID"] = "";
  o["commissionCharge"] = 0.0;
  o["corrBroker"] = "";
  o["dateTime"] = now.toStdString();
  o["depositCharge"] = 0.0;
  o["filledQty"] = 0.0;
  o["forceOrder"] = "N";
  o["groupId"] = "";
  o["hkExShortSell"] = bookText(body, "hKEXShortSellFlag").isEmpty() ? "N" : bookText(body, "hKEXShortSellFlag").toStdString();
  o["hostMessage"] = "";
  o["netAmount"] = price * qty;
  o["newPrice"] = price;
  o["closePrice"] = 0.0;
  o["newQty"] = qty;
  o["orderChannel"] = "PC";
  o["orderExpiryDate"] = "";
  o["orderId"] = QString::number(++_nextOrder).toStdString();
  o["orderPrice"] = price;
  o["orderQty"] = qty;
  o["orderSide"] = bookText(body, "orderSide").toStdString();
  o["orderStatus"] = "NEW";
  // What clients show: on the exchange's book, still amendable.
  o["clientOrderStatus"] = "UNDER_LISTING";
  o["amendOrCancelOrder"] = "1";
  o["orderType"] = bookText(body, "hKEXOrderType").toStdString();
  o["orderisCancel"] = "N";
  o["osQty"] = qty;
  o["otherfees"] = 0.0;
  o["responseSeq"] = QString::number(_nextOrder).toStdString();
  o["settlementCCY"] = currencyOf(asset).toStdString();
  o["stockCode"] = code.toStdString();
  o["timeInForce"] = "";
  o["totalFilledQty"] = 0.0;
  o["transferFee"] = 0.0;
  o["stockName"] = ("name-" + code).toStdString();
  o["assetCode"] = asset.toStdString();
  if (const QString session = bookText(body, "tradingSessionId"); !session.isEmpty()) {
    o["tradingSessionId"] = session.toStdString();
  }
  return o;
}

Json* TradeBook::findOrder(const QString& accountNo, const QString& orderId) {
  auto it = _accounts.find(accountNo);
  if (it == _accounts.end()) return nullptr;
  for (Json& o : it->todayOrders) {
    if (bookText(o, "orderId") == orderId) return &o;
  }
  return nullptr;
}

const Json* TradeBook::order(const QString& accountNo, const QString& orderId) const {
  return const_cast<TradeBook*>(this)->findOrder(accountNo, orderId);
}

std::optional<QString> TradeBook::placeOrder(const QString& accountNo, const Json& body, QString* error) {
  const QString stock = bookText(body, "stockCode");
  const std::optional<double> qty = bookNumber(body, "orderQty");
  const QString side = bookText(body, "orderSide");
  if (stock.isEmpty() || !qty || *qty <= 0 || (side != u"Buy" && side != u"Sell")) {
    if (error) *error = QStringLiteral("委托参数错误");
    return std::nullopt;
  }
  Json o = newOrderJson(accountNo, body, stock);
  const QString id = bookText(o, "orderId");
  account(accountNo).todayOrders.append(std::move(o));
  return id;
}

std::optional<QString> TradeBook::modifyOrder(const QString& accountNo, const Json& body, QString* error) {
  Json* o = findOrder(accountNo, bookText(body, "orderId"));
  if (!o || !isOpen(*o)) {
    if (error) *error = QStringLiteral("委托不存在或不可修改");
    return std::nullopt;
  }
  if (const auto price = bookNumber(body, "orderPrice")) {
    (*o)["orderPrice"] = *price;
    (*o)["newPrice"] = *price;
  }
  if (const auto qty = bookNumber(body, "orderQty")) {
    (*o)["orderQty"] = *qty;
    (*o)["newQty"] = *qty;
    (*o)["osQty"] = std::max(0.0, *qty - (*o)["totalFilledQty"].get<double>());
  }
  // A modified order still works at the exchange: it may be modified or cancelled again.
  (*o)["amendOrCancelOrder"] = "1";
  return bookText(*o, "orderId");
}

std::optional<QString> TradeBook::cancelOrder(const QString& accountNo, const Json& body, QString* error) {
  Json* o = findOrder(accountNo, bookText(body, "orderId"));
  if (!o || !isOpen(*o)) {
    if (error) *error = QStringLiteral("委托不存在或不可撤销");
    return std::nullopt;
  }
  (*o)["orderStatus"] = "CANCELLED";
  (*o)["clientOrderStatus"] = (*o)["totalFilledQty"].get<double>() > 0 ? "PARTIALLY_FILLED_CANCEL" : "CANCEL";
  (*o)["orderisCancel"] = "Y";
  (*o)["osQty"] = 0.0;
  (*o)["amendOrCancelOrder"] = "C";
  return bookText(*o, "orderId");
}

bool TradeBook::fill(const QString& accountNo, const QString& orderId, double qty, double price) {
  Json* o = findOrder(accountNo, orderId);
  if (!o || !isOpen(*o) || qty <= 0 || qty > (*o)["osQty"].get<double>()) return false;
  const double before = (*o)["totalFilledQty"].get<double>();
  const double filled = before + qty;
  (*o)["averagePrice"] = ((*o)["averagePrice"].get<double>() * before + price * qty) / filled;
  (*o)["totalFilledQty"] = filled;
  (*o)["filledQty"] = filled;
  (*o)["osQty"] = (*o)["orderQty"].get<double>() - filled;
  const bool done = (*o)["osQty"].get<double>() <= 0;
  (*o)["orderStatus"] = done ? "FILLED" : "PARTIALLY_FILLED";
  (*o)["clientOrderStatus"] = done ? "FILLED" : "PARTIALLY_FILLED";
  if (done) (*o)["amendOrCancelOrder"] = "0";
  static const char* const kBrokers[] = {"6999", "8888", "1799", "4374", "9066"};
  const QString at = clock::defaultClock().nowIn(clock::kHongKong).toString(QStringLiteral("yyyyMMddHHmmss"));
  addDeal(accountNo, orderId, at, qty, price, QString::fromLatin1(kBrokers[account(accountNo).deals.value(orderId).size() % 5]));

  Account& a = account(accountNo);
  const QString asset = bookText(*o, "assetCode");
  const QString ccy = bookText(*o, "ccy");
  const bool buy = bookText(*o, "orderSide") == u"Buy";
  a.cash[ccy] += (buy ? -1 : 1) * price * qty;
  Holding& h = a.positions[asset];
  if (h.assetCode.isEmpty()) {
    h.assetCode = asset;
    h.stockCode = bookText(*o, "stockCode");
    h.stockName = bookText(*o, "stockName");
    h.currency = ccy;
  }
  if (buy) {
    h.avgPrice = (h.avgPrice * h.qty + price * qty) / (h.qty + qty);
    h.qty += qty;
  } else {
    h.qty -= qty;
  }
  h.close = price;
  if (h.qty <= 0) a.positions.remove(asset);
  if (_onFill) _onFill(accountNo, *findOrder(accountNo, orderId));
  return true;
}

std::optional<TradeBook::LivePrice> TradeBook::livePrice(const Holding& h) const {
  if (!_prices || h.stockCode.isEmpty() || !h.assetCode.contains(QLatin1Char('.'))) return std::nullopt;
  const std::optional<LivePrice> live = _prices(h.assetCode);
  if (!live || live->last <= 0) return std::nullopt;
  return live;
}

double TradeBook::todayProfitOf(const Account& a, const QString& currency) const {
  double today = 0;
  for (const Holding& h : a.positions) {
    const std::optional<LivePrice> live = livePrice(h);
    if (live && live->preClose > 0) today += (live->last - live->preClose) * h.qty * rate(h.currency) / rate(currency);
  }
  return today;
}

Json TradeBook::secAssets(const QString& accountNo, const QString& currency) const {
  if (_beforeAssetsRead) _beforeAssetsRead();
  Json out = baseAssets();
  Json positions = Json::object();
  double mkt = 0;
  if (const Account* a = findAccount(accountNo)) {
    struct Valued {
      const Holding* h;
      double close;
      std::optional<double> preClose;
      double value;  // in the asked currency
    };
    QList<Valued> valued;
    for (const Holding& h : a->positions) {
      const std::optional<LivePrice> live = livePrice(h);
      const double close = live ? live->last : h.close;
      const double value = h.qty * close * rate(h.currency) / rate(currency);
      valued.append({&h, close, live ? std::optional<double>(live->preClose) : std::nullopt, value});
      mkt += value;
    }
    for (const Valued& v : valued) {
      const Holding& h = *v.h;
      const double value = h.qty * v.close;
      Json p = Json::object();
      if (!h.stockCode.isEmpty()) p["stockCode"] = h.stockCode.toStdString();
      p["stockName"] = h.stockName.toStdString();
      p["currency"] = h.currency.toStdString();
      p["mktValue"] = value;
      p["preQty"] = h.qty;
      p["totalQty"] = h.qty;
      p["tradeQty"] = h.qty;
      p["qtyOnHold"] = 0.0;
      p["close"] = v.close;
      p["avgPrice"] = h.avgPrice;
      p["profit"] = (v.close - h.avgPrice) * h.qty;
      p["profitRatio"] = h.avgPrice > 0 ? (v.close - h.avgPrice) / h.avgPrice * 100 : 0.0;
      if (v.preClose && *v.preClose > 0) {
        p["todayProfit"] = (v.close - *v.preClose) * h.qty;
        p["todayProfitRatio"] = (v.close - *v.preClose) / *v.preClose * 100;
      }
      p["mktValueRatio"] = mkt > 0 ? v.value / mkt : 0.0;
      if (a->margin) {
        p["marginRatio"] = h.marginRatio;
        p["marginValue"] = value * h.marginRatio / 100;
      }
      const QString key = h.positionKey.isEmpty() ? h.assetCode : h.positionKey;
      Json& list = positions[key.toStdString()];
      if (!list.is_array()) list = Json::array();
      list.push_back(std::move(p));
    }
  }
  out["mktValue"] = mkt;
  if (const Account* a = findAccount(accountNo)) {
    // The account's totals over its holdings, as its main assets state them.
    double profit = 0;
    for (const Holding& h : a->positions) {
      const std::optional<LivePrice> live = livePrice(h);
      const double close = live ? live->last : h.close;
      profit += (close - h.avgPrice) * h.qty * rate(h.currency) / rate(currency);
    }
    out["todayProfit"] = todayProfitOf(*a, currency);
    out["accountProfit"] = profit;
  }
  Json front{{"secMainAsset", mkt}};
  front.update(out);
  out = std::move(front);
  out["positions"] = positions;
  return out;
}

Json TradeBook::currencyShares(const Account* a, const QString& currency, double funds) const {
  // What each home currency holds (cash above zero and holdings), the rest as
  // "OTHER"; funds count as Hong Kong dollars. Ratios in percent.
  const QStringList groups{QStringLiteral("HKD"), QStringLiteral("USD"), QStringLiteral("CNY"), QStringLiteral("OTHER")};
  QMap<QString, double> held;
  const auto add = [&](const QString& ccy, double amount) {
    held[groups.contains(ccy) ? ccy : QStringLiteral("OTHER")] += amount * rate(ccy) / rate(currency);
  };
  if (a) {
    for (auto it = a->cash.begin(); it != a->cash.end(); ++it) add(it.key(), std::max(0.0, it.value()));
    for (const Holding& h : a->positions) {
      const std::optional<LivePrice> live = livePrice(h);
      add(h.currency, h.qty * (live ? live->last : h.close));
    }
  }
  held[QStringLiteral("HKD")] += funds;
  double total = 0;
  for (const QString& g : groups) total += held.value(g);
  Json out = Json::object();
  for (const QString& g : groups) {
    const double amount = held.value(g);
    out[g.toStdString()] = Json{{"assetAmount", amount}, {"assetCode", g.toStdString()}, {"mainAsset", total},
                                {"ratio", total > 0 ? amount / total * 100 : 0.0}};
  }
  return out;
}

Json TradeBook::mainAssets(const QString& accountNo, const QString& currency) const {
  if (_beforeAssetsRead) _beforeAssetsRead();
  Json base = baseAssets();
  Json subAssets = Json::object();
  double cash = 0;
  double available = 0;
  double frozen = 0;
  double mkt = 0;
  double marginable = 0;
  double todayProfit = 0;
  const Account* a = findAccount(accountNo);
  if (a) {
    QMap<QString, double> mktBy;
    for (const Holding& h : a->positions) {
      const std::optional<LivePrice> live = livePrice(h);
      const double value = h.qty * (live ? live->last : h.close);
      mktBy[h.currency] += value;
      if (a->margin) marginable += value * h.marginRatio / 100 * rate(h.currency) / rate(currency);
    }
    todayProfit = todayProfitOf(*a, currency);
    QStringList ccys = a->cash.keys();
    for (const QString& c : mktBy.keys()) {
      if (!ccys.contains(c)) ccys << c;
    }
    for (const QString& c : ccys) {
      const double ledger = a->cash.value(c);
      const double onFlow = a->available.value(c, ledger - a->frozen.value(c));
      const double onHold = a->frozen.value(c);
      const double value = mktBy.value(c);
      cash += ledger * rate(c) / rate(currency);
      available += onFlow * rate(c) / rate(currency);
      frozen += onHold * rate(c) / rate(currency);
      mkt += value * rate(c) / rate(currency);
      subAssets[c.toStdString()] = Json{
          {"accruedInterest", a->interest.value(c)}, {"cashOnFlow", onFlow},    {"cashOnHold", onHold},
          {"currency", c.toStdString()},            {"exRate", rate(c)},       {"ledgerBalance", ledger},
          {"mktValue", value},                       {"openBalance", ledger},   {"openBalanceHK", ledger * rate(c)},
          {"ratio", 0.0},                            {"todayBS", 0.0},          {"todayBuy", 0.0},
          {"todaySell", 0.0}};
    }
  }
  base["mktValue"] = mkt;
  base["availableBalance"] = available;
  base["purchasingPower"] = available;
  base["cashOnFlow"] = available;
  base["cashOnHold"] = frozen;
  base["ledgerBalance"] = cash;
  if (a && a->margin) {
    // Buying power reaches into the margin line; usage is the debit against
    // the collateral.
    const double limit = a->creditLimit / rate(currency);
    const double debit = std::max(0.0, -cash);
    base["marginableValue"] = marginable;
    base["creditLimit"] = limit;
    base["maxExposure"] = a->maxExposure / rate(currency);
    base["marginRisk"] = marginable > 0 ? debit / marginable * 100 : 0.0;
    base["purchasingPower"] = std::max(0.0, available) + std::min(limit, marginable) - debit;
  }
  base["todayProfit"] = todayProfit;
  const double funds = a ? a->fundMktValue / rate(currency) : 0.0;
  Json out{{"mainAsset", cash + mkt + funds}, {"secMktValue", mkt}, {"fundMktValue", funds}};
  out.update(base);
  out["subAssets"] = subAssets;
  out["assetRatios"] = currencyShares(a, currency, funds);
  return out;
}

Json TradeBook::historyPage(const QString& accountNo, int pageNo, const QString& stockCode, const QString& side,
                            const QString& startDate, const QString& endDate) const {
  QList<Json> matching;
  if (const Account* a = findAccount(accountNo)) {
    for (const Json& o : a->historyOrders) {
      if (!stockCode.isEmpty() && bookText(o, "stockCode") != codes(stockCode).first) continue;
      if (!side.isEmpty() && bookText(o, "orderSide") != side) continue;
      // "yyyyMMdd" bounds, both days included, against the order's date digits.
      const QString day = bookText(o, "dateTime").left(8);
      if (day.size() == 8 && !startDate.isEmpty() && day < startDate) continue;
      if (day.size() == 8 && !endDate.isEmpty() && day > endDate) continue;
      matching.append(o);
    }
  }
  const int total = std::max<int>(1, (matching.size() + kHistoryPageSize - 1) / kHistoryPageSize);
  Json output = Json::array();
  for (qsizetype i = qsizetype(pageNo - 1) * kHistoryPageSize;
       i >= 0 && i < matching.size() && i < qsizetype(pageNo) * kHistoryPageSize; ++i) {
    output.push_back(matching[i]);
  }
  return Json{{"pageNo", pageNo}, {"totalNo", total}, {"output", output}};
}

Json TradeBook::stocksOrdered(const QString& accountNo) const {
  Json out = Json::array();
  QStringList seen;
  if (const Account* a = findAccount(accountNo)) {
    for (const QList<Json>* list : {&a->todayOrders, &a->historyOrders}) {
      for (const Json& o : *list) {
        const QString code = bookText(o, "stockCode");
        if (seen.contains(code)) continue;
        seen << code;
        out.push_back(Json{{"stockCode", code.toStdString()}, {"stockName", bookText(o, "stockName").toStdString()}});
      }
    }
  }
  return out;
}

void TradeBook::addDeal(const QString& accountNo, const QString& orderId, const QString& dateTime, double qty,
                        double price, const QString& corrBroker) {
  account(accountNo).deals[orderId].append(Json{{"dateTime", dateTime.toStdString()},
                                                {"filledQty", qty},
                                                {"price", price},
                                                {"corrBroker", corrBroker.toStdString()}});
}

QList<Json> TradeBook::deals(const QString& accountNo, const QString& orderId) const {
  const Account* a = findAccount(accountNo);
  return a ? a->deals.value(orderId) : QList<Json>();
}

Json TradeBook::dealsSummary(const QString& accountNo) const {
  struct Sum {
    Json first;
    double qty = 0;
    double amount = 0;
  };
  QList<QString> order;
  QHash<QString, Sum> sums;
  if (const Account* a = findAccount(accountNo)) {
    for (const Json& o : a->todayOrders) {
      const double filled = o.value("totalFilledQty", 0.0);
      if (filled <= 0) continue;
      // Named by the market-data symbol, so the terminal finds its quote.
      const QString symbol = bookText(o, "assetCode").isEmpty() ? bookText(o, "stockCode") : bookText(o, "assetCode");
      const QString key = symbol + u'|' + bookText(o, "orderSide");
      if (!sums.contains(key)) {
        order.append(key);
        sums[key].first = o;
      }
      Sum& s = sums[key];
      s.qty += filled;
      s.amount += filled * o.value("averagePrice", 0.0);
    }
  }
  Json rows = Json::array();
  for (const QString& key : order) {
    const Sum& s = sums[key];
    rows.push_back(Json{{"filledAmount", s.amount},
                        {"filledQty", s.qty},
                        {"averagePrice", s.qty > 0 ? s.amount / s.qty : 0.0},
                        {"orderSide", s.first.value("orderSide", Json(""))},
                        {"stockCode", key.section(u'|', 0, 0).toStdString()},
                        {"stockName", s.first.value("stockName", Json(""))},
                        {"ccy", s.first.value("ccy", Json(""))}});
  }
  return rows;
}

int TradeBook::matchOpenOrders(const QDateTime& hkNow) {
  const QTime t = hkNow.time();
  const bool auction = (t >= QTime(9, 20) && t < QTime(9, 30)) || (t >= QTime(16, 0) && t < QTime(16, 10));
  struct Fill {
    QString accountNo;
    QString orderId;
    double qty;
    double price;
  };
  QList<Fill> fills;
  for (auto it = _accounts.begin(); it != _accounts.end(); ++it) {
    for (const Json& o : it->todayOrders) {
      if (!isOpen(o)) continue;
      const double left = o.value("osQty", 0.0);
      if (left <= 0) continue;
      const QString type = bookText(o, "orderType");
      const double price = o.value("orderPrice", 0.0);
      const QString asset = bookText(o, "assetCode");
      Holding probe;
      probe.assetCode = asset;
      probe.stockCode = bookText(o, "stockCode");
      const std::optional<LivePrice> live = livePrice(probe);
      const QString id = bookText(o, "orderId");
      if (type == u"MO") {
        fills.append({it.key(), id, left, live ? live->last : price});
      } else if (type == u"O" || type == u"A") {
        if (auction) fills.append({it.key(), id, left, price});
      } else if (live) {
        const bool buy = bookText(o, "orderSide") == u"Buy";
        if (buy ? live->last <= price : live->last >= price) {
          const double filled = o.value("totalFilledQty", 0.0);
          // Half in whole lots first, the rest once something has filled.
          const double lot = asset.endsWith(u".US") ? 1.0 : 100.0;
          const double half = std::floor(o.value("orderQty", 0.0) / 2 / lot) * lot;
          fills.append({it.key(), id, filled > 0 || half <= 0 ? left : std::min(left, half), price});
        }
      }
    }
  }
  int made = 0;
  for (const Fill& f : fills) made += fill(f.accountNo, f.orderId, f.qty, f.price) ? 1 : 0;
  return made;
}

Json fillNotice(const Json& order) {
  const bool done = bookText(order, "clientOrderStatus") == u"FILLED";
  const QString side = bookText(order, "orderSide") == u"Buy" ? QStringLiteral("买入") : QStringLiteral("卖出");
  const QString content = QStringLiteral("%1(%2) %3 %4/%5股，成交均价 %6")
                              .arg(bookText(order, "stockName"), bookText(order, "stockCode"), side)
                              .arg(order.value("totalFilledQty", 0.0), 0, 'f', 0)
                              .arg(order.value("orderQty", 0.0), 0, 'f', 0)
                              .arg(order.value("averagePrice", 0.0), 0, 'f', 3);
  const QString id = QStringLiteral("fill-%1-%2").arg(bookText(order, "orderId")).arg(order.value("totalFilledQty", 0.0), 0, 'f', 0);
  return Json{{"time", clock::defaultClock().msSinceEpoch()},
              {"id", id.toStdString()},
              {"type", "NOTIFICATION"},
              {"title", done ? "订单已成交" : "订单部分成交"},
              {"content", content.toStdString()},
              {"extras", Json{{"orderId", bookText(order, "orderId").toStdString()},
                              {"clientOrderStatus", bookText(order, "clientOrderStatus").toStdString()}}}};
}

}  // namespace qorvi::sim
