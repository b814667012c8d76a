#include "simulator/ipo_book.h"

#include "clock/clock.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

QDateTime ipoHk(QDate date, int hour, int minute = 0) {
  return QDateTime(date, QTime(hour, minute), clock::timeZone(clock::kHongKong));
}

double ipoMoney(qint64 cents) { return double(cents) / 100.0; }

// Half away from zero; the operands are whole cents and millionths.
qint64 ipoRound(qint64 num, qint64 den) { return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den); }

std::string ipoDay(QDate d) { return d.toString(QStringLiteral("yyyyMMdd")).toStdString(); }
std::string ipoMinute(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMddHHmm")).toStdString(); }

QString ipoCode(const QString& given) {
  const qsizetype dot = given.indexOf(QLatin1Char('.'));
  return (dot < 0 ? given : given.left(dot)).trimmed();
}

// A stable draw from the seed and a text.
quint64 ipoDraw(quint64 seed, const QString& text) {
  quint64 h = seed ^ 0x9E3779B97F4A7C15ull;
  for (const QChar c : text) {
    h ^= c.unicode();
    h *= 0x100000001B3ull;
    h ^= h >> 29;
  }
  return h;
}

QDateTime ipoAllotAt(const IpoOffer& o) { return ipoHk(o.allotDate, 0); }
QDateTime ipoDeadline(const IpoOffer& o, bool margin) { return margin ? o.marginDeadline : o.cashDeadline; }

bool ipoLive(const IpoApplication& a) {
  return a.status != u"Cancelled" && a.status.compare(QLatin1String("REJECT"), Qt::CaseInsensitive) != 0;
}

IpoBook::Outcome ipoInvalid(const QString& what) {
  IpoBook::Outcome out;
  out.kind = IpoBook::Outcome::Kind::invalid;
  out.code = QStringLiteral("40000");
  out.msg = QStringLiteral("参数错误：") + what;
  return out;
}

IpoBook::Outcome ipoRefused(const char* cn, const char* tw, const char* en) {
  IpoBook::Outcome out;
  out.kind = IpoBook::Outcome::Kind::refused;
  out.messageCn = QString::fromUtf8(cn);
  out.messageTw = QString::fromUtf8(tw);
  out.messageEn = QString::fromUtf8(en);
  return out;
}

// The body's keys are `order` or an in-order subset of it, where only the
// `optional` ones may be left out (the terminal drops absent values).
std::optional<QString> ipoKeyProblem(const Json& body, std::initializer_list<const char*> order,
                                  std::initializer_list<const char*> optional) {
  if (!body.is_object()) return QStringLiteral("body");
  auto expected = order.begin();
  for (auto it = body.begin(); it != body.end(); ++it) {
    while (expected != order.end() && it.key() != *expected) {
      if (std::find_if(optional.begin(), optional.end(), [&](const char* k) { return std::string(k) == *expected; }) ==
          optional.end()) {
        return QStringLiteral("%1 missing or out of order").arg(QString::fromLatin1(*expected));
      }
      ++expected;
    }
    if (expected == order.end()) return QStringLiteral("unexpected key %1").arg(QString::fromStdString(it.key()));
    ++expected;
  }
  for (; expected != order.end(); ++expected) {
    if (std::find_if(optional.begin(), optional.end(), [&](const char* k) { return std::string(k) == *expected; }) ==
        optional.end()) {
      return QStringLiteral("%1 missing").arg(QString::fromLatin1(*expected));
    }
  }
  return std::nullopt;
}

bool ipoIsText(const Json& body, const char* key) { return body.contains(key) && body[key].is_string(); }
bool ipoIsNumber(const Json& body, const char* key) { return body.contains(key) && body[key].is_number(); }
// Cents of a real within half a cent, or none.
std::optional<qint64> ipoCents(const Json& body, const char* key) {
  if (!ipoIsNumber(body, key)) return std::nullopt;
  return std::llround(body[key].get<double>() * 100.0);
}

}  // namespace

const QList<int>& IpoBook::tableHands() {
  static const QList<int> hands = {1,   2,   3,   4,   5,   6,   7,   8,   9,    10,   15,   20,   25,   30,
                                   35,  40,  45,  50,  60,  70,  80,  90,  100,  150,  200,  250,  300,  350,
                                   400, 450, 500, 600, 700, 800, 900, 1000, 1500, 2000, 2500, 3000};
  return hands;
}

IpoBook::IpoBook(TradeBook& trade, QDate anchor, quint64 seed)
    : _trade(trade), _anchor(anchor.isValid() ? anchor : clock::defaultClock().todayIn(clock::kHongKong)), _seed(seed) {
  const IpoOfferSeed seeds[] = {
      {"02476", "祥云科技", "祥雲科技", "XIANGYUN TECH", 310, 350, 330, 1000, 90.0, 10, 3.8, 50.0, 100.0, -2, 1, 2, 3, 9, 10},
      {"09860", "明川医疗-B", "明川醫療-B", "MINGCHUAN MED-B", 1860, 1860, 1860, 500, 0.0, 0, 0.0, 50.0, 0.0, -1, 3, 3, 3, 7, 8},
      {"01519", "途安物流", "途安物流", "TUAN LOGISTICS", 560, 620, 588, 500, 80.0, 5, 4.2, 50.0, 100.0, -6, -2, -1, -1, 3, 4},
  };
  for (const IpoOfferSeed& seed : seeds) _offers.append(seed.offer(_anchor));
  _trade.setBeforeAssetsRead(this, [this] { settle(now()); });
}

IpoBook::~IpoBook() { _trade.clearBeforeAssetsRead(this); }

IpoOffer IpoOfferSeed::offer(QDate anchor) const {
  IpoOffer o;
  o.code = QString::fromLatin1(code);
  o.nameSc = QString::fromUtf8(sc);
  o.nameTc = QString::fromUtf8(tc);
  o.nameEn = QString::fromUtf8(en);
  o.lowCents = low;
  o.highCents = high;
  o.finalCents = final;
  o.lotSize = lot;
  if (finPercent > 0) o.finPercent = finPercent;
  o.marginTimes = marginTimes;
  o.interestRate = rate;
  o.feeCash = feeCash;
  o.feeFinance = feeFinance;
  o.opens = ipoHk(anchor.addDays(opens), 9);
  o.marginDeadline = ipoHk(anchor.addDays(marginDeadline), 12);
  o.cashDeadline = ipoHk(anchor.addDays(cashDeadline), 12);
  o.pricingDate = anchor.addDays(pricing);
  o.paymentDate = o.cashDeadline.date();
  o.allotDate = anchor.addDays(allot);
  o.refundDate = o.allotDate;
  o.tradeDate = anchor.addDays(trade);
  return o;
}

const IpoOffer* IpoBook::offer(const QString& code) const {
  const QString c = ipoCode(code);
  for (const IpoOffer& o : _offers) {
    if (o.code == c) return &o;
  }
  return nullptr;
}

QDateTime IpoBook::now() { return clock::defaultClock().nowIn(clock::kHongKong); }

bool IpoBook::isOpen(const IpoOffer& o, bool margin, const QDateTime& at) {
  return at >= o.opens && at < ipoDeadline(o, margin);
}

QList<IpoShareRow> IpoBook::shareRows(const IpoOffer& o) {
  QList<IpoShareRow> rows;
  for (const int hands : tableHands()) {
    IpoShareRow r;
    r.hands = hands;
    r.shares = qint64(hands) * o.lotSize;
    r.valueCents = r.shares * o.highCents;
    r.amountCents = ipoRound(r.valueCents * kIpoFeeFactorMillionths, 1'000'000);
    r.finCents = o.finPercent ? ipoRound(r.valueCents * std::llround(*o.finPercent * 100), 10'000) : 0;
    // The pool does not take 35 lots.
    r.effect = hands != 35;
    rows.append(r);
  }
  return rows;
}

qint64 IpoBook::interestCents(const IpoOffer& o, qint64 finCents) {
  const qint64 days = o.paymentDate.daysTo(o.allotDate);
  return ipoRound(days * std::llround(o.interestRate * 100) * finCents, 3'650'000);
}

qint64 IpoBook::heldCents(const QString& accountNo) const {
  qint64 held = 0;
  for (const IpoApplication& a : _applications) {
    if (a.accountNo == accountNo && !a.fixed && !a.settled && ipoLive(a)) held += a.amountCents - a.finCents + a.feeCents;
  }
  return held;
}

qint64 IpoBook::availableCents(const QString& accountNo) const {
  const TradeBook::Account* account = _trade.findAccount(accountNo);
  const double cash = account ? account->cash.value(QStringLiteral("HKD"), 0.0) : 0.0;
  return std::llround(cash * 100.0) - heldCents(accountNo);
}

qint64 IpoBook::purchasingPowerCents(const QString& accountNo) const {
  return availableCents(accountNo) + std::llround(_credit.value(accountNo, 1'000'000.0) * 100.0);
}

void IpoBook::settle(const QDateTime& at) {
  for (IpoApplication& a : _applications) {
    if (a.fixed || a.settled || !ipoLive(a)) continue;
    const IpoOffer* o = offer(a.code);
    if (!o) continue;
    if (a.status == u"Pending" && at >= ipoDeadline(*o, a.margin)) a.status = QStringLiteral("Opening");
    if (at < ipoAllotAt(*o)) continue;
    const quint64 draw = ipoDraw(_seed, a.orderNumber);
    const qint64 lots = a.shares / o->lotSize;
    if (draw % 100 < 55) {
      a.status = QStringLiteral("Allotted");
      a.allottedShares = std::max<qint64>(1, lots * qint64(5 + (draw >> 8) % 30) / 100) * o->lotSize;
    } else {
      a.status = QStringLiteral("UnAllotted");
      a.allottedShares = 0;
    }
    const qint64 cost = ipoRound(a.allottedShares * o->finalCents * kIpoFeeFactorMillionths, 1'000'000);
    a.refundCents = a.amountCents - cost;
    a.settled = true;
    // The allotted shares, the fee and the interest are paid; the rest of
    // the held cash comes back.
    if (TradeBook::Account* account = &_trade.account(a.accountNo)) {
      account->cash[QStringLiteral("HKD")] -= ipoMoney(cost + a.feeCents + a.interestCents);
    }
  }
  // Allotted shares are held from the listing day's open.
  const QDateTime hk = at.toTimeZone(QTimeZone(clock::kHongKong));
  for (IpoApplication& a : _applications) {
    if (a.fixed || !a.settled || a.listed || a.allottedShares <= 0) continue;
    const IpoOffer* o = offer(a.code);
    if (!o || QDateTime(o->tradeDate, QTime(9, 30), QTimeZone(clock::kHongKong)) > hk) continue;
    a.listed = true;
    const QString asset = a.code + QStringLiteral(".HK");
    const double price = double(o->finalCents) / 100.0;
    TradeBook::Account& account = _trade.account(a.accountNo);
    TradeBook::Holding h = account.positions.value(asset);
    const double qty = h.qty + double(a.allottedShares);
    h.avgPrice = qty > 0 ? (h.avgPrice * h.qty + price * double(a.allottedShares)) / qty : price;
    h.qty = qty;
    h.assetCode = asset;
    h.stockCode = a.code;
    if (h.stockName.isEmpty()) h.stockName = o->nameSc;
    h.currency = QStringLiteral("HKD");
    if (h.close <= 0) h.close = price;
    _trade.setHolding(a.accountNo, h);
  }
}

QList<const IpoApplication*> IpoBook::applications(const QString& accountNo) const {
  QList<const IpoApplication*> out;
  for (const IpoApplication& a : _applications) {
    if (a.accountNo == accountNo) out.append(&a);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const IpoApplication* l, const IpoApplication* r) { return l->appliedAt > r->appliedAt; });
  return out;
}

IpoApplication* IpoBook::application(const QString& accountNo, const QString& orderNumber) {
  for (IpoApplication& a : _applications) {
    if (a.accountNo == accountNo && a.orderNumber == orderNumber) return &a;
  }
  return nullptr;
}

const IpoApplication* IpoBook::liveApplication(const QString& accountNo, const QString& code) const {
  const QString c = ipoCode(code);
  for (const IpoApplication& a : _applications) {
    if (a.accountNo == accountNo && a.code == c && ipoLive(a)) return &a;
  }
  return nullptr;
}

QString IpoBook::nextOrderNumber(const QDateTime& at) {
  return at.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(++_nextOrder, 5, 10, QLatin1Char('0'));
}

IpoApplication& IpoBook::add(IpoApplication application) {
  if (application.orderNumber.isEmpty()) application.orderNumber = nextOrderNumber(application.appliedAt);
  _applications.append(std::move(application));
  return _applications.last();
}

Json IpoBook::Outcome::output() const {
  if (kind == Kind::accepted) return Json{{"result", "Y"}};
  return Json{{"errorMessageCN", messageCn.toStdString()},
              {"errorMessageEN", messageEn.toStdString()},
              {"errorMessageTW", messageTw.toStdString()},
              {"result", "N"}};
}

IpoBook::Outcome IpoBook::submit(const QString& accountNo, const Json& body, const QDateTime& at) {
  if (auto problem = ipoKeyProblem(body,
                                {"accountNo", "applicationFee", "applicationType", "applyQuantity", "finType",
                                 "financeAmount", "financeRatio", "stockCode"},
                                {"applicationFee", "financeRatio"})) {
    return ipoInvalid(*problem);
  }
  if (!ipoIsText(body, "accountNo") || json::qstr(body["accountNo"]) != accountNo) return ipoInvalid(QStringLiteral("accountNo"));
  if (!ipoIsText(body, "stockCode")) return ipoInvalid(QStringLiteral("stockCode"));
  if (!ipoIsText(body, "applicationType") || !ipoIsText(body, "finType")) return ipoInvalid(QStringLiteral("applicationType"));
  const QString type = json::qstr(body["applicationType"]);
  const QString finType = json::qstr(body["finType"]);
  if ((type != u"1" && type != u"2") || finType != (type == u"1" ? u"P" : u"C")) {
    return ipoInvalid(QStringLiteral("applicationType/finType"));
  }
  if (!body["applyQuantity"].is_number_integer()) return ipoInvalid(QStringLiteral("applyQuantity"));
  if (!ipoIsNumber(body, "financeAmount")) return ipoInvalid(QStringLiteral("financeAmount"));
  if (body.contains("applicationFee") && !ipoIsNumber(body, "applicationFee")) return ipoInvalid(QStringLiteral("applicationFee"));
  if (body.contains("financeRatio") && !ipoIsNumber(body, "financeRatio")) return ipoInvalid(QStringLiteral("financeRatio"));

  const IpoOffer* o = offer(json::qstr(body["stockCode"]));
  if (!o) return ipoInvalid(QStringLiteral("stockCode"));
  const bool margin = type == u"1";
  if (margin && !o->finPercent) {
    return ipoRefused("该新股不支持融资认购", "該新股不支持融資認購", "Margin subscription is not offered for this IPO");
  }
  if (!isOpen(*o, margin, at)) {
    return ipoRefused("认购已截止", "認購已截止", "The subscription period has ended");
  }
  const qint64 shares = body["applyQuantity"].get<qint64>();
  const QList<IpoShareRow> rows = shareRows(*o);
  const auto row = std::find_if(rows.begin(), rows.end(), [shares](const IpoShareRow& r) { return r.shares == shares; });
  if (row == rows.end() || !row->effect) {
    return ipoRefused("认购数量不在可认购范围内", "認購數量不在可認購範圍內", "The quantity is not allowed for this IPO");
  }
  const qint64 feeCents = std::llround((margin ? o->feeFinance : o->feeCash) * 100.0);
  if (ipoCents(body, "applicationFee").value_or(feeCents) != feeCents) return ipoInvalid(QStringLiteral("applicationFee"));
  const qint64 finCents = margin ? row->finCents : 0;
  if (*ipoCents(body, "financeAmount") != finCents) return ipoInvalid(QStringLiteral("financeAmount"));
  if (margin && (!body.contains("financeRatio") || std::abs(body["financeRatio"].get<double>() - *o->finPercent) > 1e-9)) {
    return ipoInvalid(QStringLiteral("financeRatio"));
  }
  if (liveApplication(accountNo, o->code)) {
    return ipoRefused("该账户已认购此新股，不可重复认购", "該賬戶已認購此新股，不可重複認購",
                   "This account has already applied for this IPO");
  }
  const qint64 principal = row->amountCents - finCents;
  if (principal > purchasingPowerCents(accountNo)) {
    return ipoRefused("购买力不足", "購買力不足", "Insufficient purchasing power");
  }

  IpoApplication a;
  a.accountNo = accountNo;
  a.code = o->code;
  a.margin = margin;
  a.shares = shares;
  a.amountCents = row->amountCents;
  a.finCents = finCents;
  a.feeCents = feeCents;
  a.interestCents = margin ? interestCents(*o, finCents) : 0;
  a.finPercent = margin ? *o->finPercent : 0.0;
  a.appliedAt = at;
  Outcome out;
  out.orderNumber = add(std::move(a)).orderNumber;
  return out;
}

IpoBook::Outcome IpoBook::cancel(const QString& accountNo, const Json& body, const QDateTime& at) {
  if (auto problem = ipoKeyProblem(body,
                                {"accountNo", "actionFlag", "applicationFee", "applicationType", "applyQuantity",
                                 "finType", "financeAmount", "financeRatio", "orderNumber", "stockCode"},
                                {})) {
    return ipoInvalid(*problem);
  }
  if (!ipoIsText(body, "accountNo") || json::qstr(body["accountNo"]) != accountNo) return ipoInvalid(QStringLiteral("accountNo"));
  if (!ipoIsText(body, "actionFlag") || json::qstr(body["actionFlag"]) != u"D") return ipoInvalid(QStringLiteral("actionFlag"));
  if (!ipoIsText(body, "finType") || json::qstr(body["finType"]) != u"C") return ipoInvalid(QStringLiteral("finType"));
  if (!ipoIsText(body, "orderNumber") || !ipoIsText(body, "stockCode") || !ipoIsText(body, "applicationType")) {
    return ipoInvalid(QStringLiteral("orderNumber/stockCode/applicationType"));
  }
  if (!body["applyQuantity"].is_number_integer() || !ipoIsNumber(body, "applicationFee") || !ipoIsNumber(body, "financeAmount") ||
      !ipoIsNumber(body, "financeRatio")) {
    return ipoInvalid(QStringLiteral("applyQuantity/applicationFee/financeAmount/financeRatio"));
  }
  IpoApplication* a = application(accountNo, json::qstr(body["orderNumber"]));
  if (!a || a->code != ipoCode(json::qstr(body["stockCode"]))) {
    return ipoRefused("认购记录不存在", "認購記錄不存在", "The application was not found");
  }
  const QString type = json::qstr(body["applicationType"]);
  if (type != (a->margin ? u"1" : u"2") || body["applyQuantity"].get<qint64>() != a->shares) {
    return ipoInvalid(QStringLiteral("applicationType/applyQuantity"));
  }
  settle(at);
  if (a->status == u"Cancelled") return ipoRefused("该认购已取消", "該認購已取消", "The application has already been cancelled");
  if (a->status != u"Pending") {
    return ipoRefused("认购已截止，不可取消", "認購已截止，不可取消", "The application can no longer be cancelled");
  }
  a->status = QStringLiteral("Cancelled");
  a->settled = true;
  a->refundCents = a->amountCents;
  Outcome out;
  out.orderNumber = a->orderNumber;
  return out;
}

Json IpoBook::ipoDetail(const IpoOffer& o, const QString& symbol) const {
  return Json{{"symbol", symbol.toStdString()},
              {"issuePriceF", ipoMoney(o.lowCents)},
              {"issuePriceC", ipoMoney(o.highCents)},
              {"admissionFee", ipoMoney(shareRows(o).first().amountCents)}};
}

Json IpoBook::availableItem(const IpoOffer& o, const QString& accountNo, const QDateTime& at) const {
  const bool open = isOpen(o, false, at);
  const IpoApplication* applied = accountNo.isEmpty() ? nullptr : liveApplication(accountNo, o.code);
  int status = 1;
  if (at >= o.cashDeadline) status = 2;
  if (at >= ipoAllotAt(o)) status = 3;
  if (at >= ipoHk(o.allotDate, 18, 30)) status = 4;
  if (at >= ipoHk(o.tradeDate, 9)) status = 5;
  Json item = Json::object();
  item["allotDate"] = ipoDay(o.allotDate);
  item["appDate"] = ipoDay(o.opens.date());
  item["appDealine"] = ipoMinute(o.cashDeadline);
  item["appDealineSF"] = ipoMinute(o.marginDeadline);
  item["appDealine2"] = ipoMinute(o.cashDeadline);
  item["appFeeCash"] = o.feeCash;
  item["appFeeFinance"] = o.feeFinance;
  item["currency"] = "HKD";
  item["defaultFinPercentage"] = o.finPercent.value_or(0.0);
  item["finInterestRate"] = o.interestRate;
  item["initialPrice"] = ipoMoney(o.highCents);
  item["issuePrice"] = ipoMoney(o.highCents);
  item["offerPrice"] = at.date() >= o.pricingDate ? ipoMoney(o.finalCents) : 0.0;
  item["paymentDate"] = ipoDay(o.paymentDate);
  item["pricingDate"] = ipoDay(o.pricingDate);
  item["refundDate"] = ipoDay(o.refundDate);
  item["stockCode"] = o.code.toStdString();
  item["stockName"] = o.nameSc.toStdString();
  item["tradeDate"] = ipoDay(o.tradeDate);
  item["isEffect"] = open && !applied ? "1" : "0";
  item["ipoStatus"] = QString::number(status).toStdString();
  item["orderNumber"] = applied ? applied->orderNumber.toStdString() : "";
  // The time left to the closing time, in the largest unit that fits.
  const qint64 left = open ? at.secsTo(o.cashDeadline) : 0;
  if (!open) {
    item["time"] = 0;
    item["timeUnit"] = nullptr;
  } else if (left >= 86400) {
    item["time"] = left / 86400;
    item["timeUnit"] = "DAY";
  } else if (left >= 3600) {
    item["time"] = left / 3600;
    item["timeUnit"] = "HOUR";
  } else {
    item["time"] = std::max<qint64>(1, (left + 59) / 60);
    item["timeUnit"] = "MINUTE";
  }
  item["isShowTime"] = open;
  item["ipoDetail"] = ipoDetail(o, o.code + QStringLiteral(".hk"));
  return item;
}

Json IpoBook::applyDetail(const IpoOffer& o, const QString& accountNo) const {
  const TradeBook::Account* account = _trade.findAccount(accountNo);
  const double ledger = account ? account->cash.value(QStringLiteral("HKD"), 0.0) : 0.0;
  const qint64 power = purchasingPowerCents(accountNo);
  const QList<IpoShareRow> rows = shareRows(o);
  // The last rows the purchasing power covers, paying in full and paying
  // the cash part of a financed application.
  qsizetype lastCash = -1;
  qsizetype lastFin = -1;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows[i].amountCents <= power) lastCash = i;
    if (o.finPercent && rows[i].cashCents() <= power) lastFin = i;
  }
  Json bounds = Json::array();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const IpoShareRow& r = rows[i];
    const char* mark = i == lastCash ? "C" : i == lastFin ? "M" : "";
    bounds.push_back(Json{{"shareHands", r.hands},
                          {"isEffect", r.effect ? "1" : "0"},
                          {"initAmount", ipoMoney(r.amountCents)},
                          {"shareQty", r.shares},
                          {"desc", r.valueCents < kIpoGroupBCents ? "甲组" : "乙组"},
                          {"highmark", mark},
                          {"calCashAmount", ipoMoney(r.cashCents())},
                          {"calFinAmount", ipoMoney(r.finCents)},
                          {"priceMultiQty", ipoMoney(r.valueCents)}});
  }
  Json d = Json::object();
  d["accountNo"] = accountNo.toStdString();
  d["appFeeCash"] = o.feeCash;
  if (o.finPercent) d["appFeeSF"] = o.feeFinance;
  d["availableBalance"] = ipoMoney(availableCents(accountNo));
  d["availableIpoBalance"] = ipoMoney(power);
  d["cashMaxVolume"] = lastCash < 0 ? 0 : rows[lastCash].hands;
  d["currency"] = "HKD";
  if (o.finPercent) {
    d["defaultFinPercent"] = *o.finPercent;
    d["defaultInterestRate"] = o.interestRate;
  }
  d["finMaxVolume"] = lastFin < 0 ? 0 : rows[lastFin].hands;
  d["ledgerBalance"] = ipoMoney(std::llround(ledger * 100.0));
  if (o.finPercent) d["marginTimes"] = o.marginTimes;
  d["purchasingPower"] = ipoMoney(power);
  d["shareBounds"] = bounds;
  d["singleAmount"] = ipoMoney(rows.first().amountCents);
  d["singleVolume"] = o.lotSize;
  d["stockCode"] = o.code.toStdString();
  d["stockHandBook"] = QString::number(o.lotSize).toStdString();
  d["stockName"] = o.nameSc.toStdString();
  d["typeIndicator"] = o.finPercent ? "M" : "C";
  return d;
}

Json IpoBook::recordItem(const IpoApplication& a) const {
  const IpoOffer* o = offer(a.code);
  const bool cancellable = !a.fixed && a.status == u"Pending" && o && now() < ipoDeadline(*o, a.margin);
  Json r = Json::object();
  r["appDateTime"] = a.appliedAt.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
  r["appFinancialType"] = a.margin ? "P" : "C";
  r["applicationFee"] = ipoMoney(a.feeCents);
  r["applicationType"] = a.margin ? "MARGIN" : "CASH";
  r["appliedQuantity"] = a.shares;
  r["currency"] = "HKD";
  r["financeAmount"] = ipoMoney(a.finCents);
  r["financePercent"] = a.finPercent;
  r["orderNumber"] = a.orderNumber.toStdString();
  r["payableAmount"] = ipoMoney(a.amountCents);
  r["quantityAllotted"] = a.allottedShares;
  r["remark"] = a.remark.toStdString();
  r["status"] = a.status.toStdString();
  r["stockCode"] = a.code.toStdString();
  r["enableCancel"] = cancellable ? "1" : "0";
  return r;
}

Json IpoBook::orderDetail(const IpoApplication& a) const {
  const Json item = recordItem(a);
  const IpoOffer* o = offer(a.code);
  const bool rejected = a.status.compare(QLatin1String("REJECT"), Qt::CaseInsensitive) == 0;
  Json d = Json::object();
  for (const char* key : {"appDateTime", "appFinancialType", "applicationFee", "applicationType", "appliedQuantity", "currency"}) {
    d[key] = item[key];
  }
  d["errorMessageCN"] = rejected ? "资金不足，申请被拒绝" : "";
  d["errorMessageEN"] = rejected ? "Rejected: insufficient funds" : "";
  d["errorMessageTW"] = rejected ? "資金不足，申請被拒絕" : "";
  d["financeAmount"] = item["financeAmount"];
  d["financeInterestFee"] = ipoMoney(a.interestCents);
  d["financePercent"] = item["financePercent"];
  d["financingDuration"] = a.margin && o ? double(o->paymentDate.daysTo(o->allotDate)) : 0.0;
  d["orderNumber"] = item["orderNumber"];
  d["payableAmount"] = item["payableAmount"];
  d["quantityAllotted"] = item["quantityAllotted"];
  d["refundAmount"] = ipoMoney(a.refundCents);
  d["remark"] = item["remark"];
  d["status"] = item["status"];
  d["stockCode"] = item["stockCode"];
  d["enableCancel"] = item["enableCancel"];
  return d;
}

void seedDemoIpo(IpoBook& book, const QString& accountNo) {
  const IpoOffer* closed = book.offer(QStringLiteral("01519"));
  if (!closed) return;
  const QDate a = book.anchor();
  // The open application of the closed offer: 4 lots, cash.
  const IpoShareRow four = IpoBook::shareRows(*closed)[3];
  IpoApplication open;
  open.accountNo = accountNo;
  open.code = closed->code;
  open.shares = four.shares;
  open.amountCents = four.amountCents;
  open.feeCents = std::llround(closed->feeCash * 100.0);
  open.appliedAt = QDateTime(a.addDays(-3), QTime(10, 24, 31), clock::timeZone(clock::kHongKong));
  book.add(open);

  // Past applications, as the broker keeps them.
  struct Past {
    const char* code;
    int daysAgo;
    bool margin;
    qint64 shares;
    double amount;
    double financed;
    const char* status;
    qint64 allotted;
    const char* remark;
  };
  const Past past[] = {
      {"02590", 40, true, 10000, 169696.80, 151200.00, "Allotted", 200, ""},
      {"02595", 55, false, 1000, 19343.47, 0.0, "Cancelled", 0, ""},
      {"06681", 70, false, 2000, 18100.32, 0.0, "UnAllotted", 0, ""},
      {"02590", 90, false, 500, 8484.71, 0.0, "REJECT", 0, "资金不足"},
      {"06681", 120, true, 20000, 181003.23, 161280.00, "reject", 0, "融资额度不足"},
  };
  for (const Past& p : past) {
    IpoApplication x;
    x.accountNo = accountNo;
    x.code = QString::fromLatin1(p.code);
    x.margin = p.margin;
    x.shares = p.shares;
    x.amountCents = std::llround(p.amount * 100);
    x.finCents = std::llround(p.financed * 100);
    x.feeCents = p.margin ? 10000 : 5000;
    x.finPercent = p.margin ? 90.0 : 0.0;
    x.interestCents = p.margin ? std::llround(p.financed * 100 * 7 * 3.8 / 36500) : 0;
    x.status = QString::fromLatin1(p.status);
    x.allottedShares = p.allotted;
    x.refundCents = x.status == u"Allotted" ? x.amountCents - std::llround(p.allotted * 16.80 * 1.010085 * 100) : x.amountCents;
    x.remark = QString::fromUtf8(p.remark);
    x.appliedAt = QDateTime(a.addDays(-p.daysAgo), QTime(11, 5, 12), clock::timeZone(clock::kHongKong));
    x.fixed = true;
    x.settled = true;
    book.add(x);
  }
}

}  // namespace qorvi::sim
