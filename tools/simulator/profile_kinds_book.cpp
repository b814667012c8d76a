#include "simulator/profile_kinds_book.h"

#include "clock/clock.h"

#include "simulator/dashboard_figures.h"
#include "simulator/market_book.h"
#include "simulator/universe.h"

#include <QDate>

namespace qorvi::sim {

namespace {

// A stable number of the symbol (FNV-1a), never the process's hash seed.
quint64 kindsHash(const QString& text) {
  quint64 h = 1469598103934665603ULL;
  for (const QChar c : text.toLower()) {
    h ^= c.unicode();
    h *= 1099511628211ULL;
  }
  return h;
}

QString kindsSymbolOf(const RecordedRequest& r, const char* key = "symbol") {
  const Json body = r.json().value_or(Json::object());
  return body.is_object() ? json::qstr(body.value(key, Json())) : QString();
}

std::string utf8(const QString& text) { return text.toStdString(); }

bool isEmptyAnswer(const Json& value) { return value.is_null() || value.empty(); }

const char* const kKindsChairmen[] = {"陈志强", "李嘉明", "黄伟文", "张国华", "刘德明", "王建中"};
const char* const kKindsHolders[] = {"BlackRock, Inc.", "The Vanguard Group, Inc.", "中央结算(代理人)有限公司",
                                "JPMorgan Chase & Co.", "Citigroup Inc.", "香港中央结算有限公司", "主席家族信托"};
const char* const kKindsNatures[] = {"实益拥有人", "投资经理", "受控法团权益", "保管人", "信托受益人"};

}  // namespace

Json ProfileKindsBook::companyInfo(const QString& symbol) const {
  const Security* sec = _universe.lookup(symbol);
  if (!sec || sec->kind != SecurityKind::stock) return Json::object();
  const quint64 h = kindsHash(symbol);
  const bool hk = sec->exchange == Exchange::hk;
  const bool us = sec->exchange == Exchange::us;
  const QString code = sec->code.toLower();
  // The day the quote service's static information gives.
  const QDate listed = dashboard_figures::listingDate(_universe, *sec);
  return Json{
      {"symbol", utf8(sec->symbol)},
      {"cnComName", utf8(sec->nameSc + (hk ? QStringLiteral("有限公司") : QStringLiteral("股份有限公司")))},
      {"enComName", utf8(sec->nameEn + (us ? QStringLiteral(" Inc.") : QStringLiteral(" Limited")))},
      {"listDate", utf8(listed.toString(Qt::ISODate))},
      {"chairman", kKindsChairmen[h % std::size(kKindsChairmen)]},
      {"comBusiness", utf8(sec->nameSc + QStringLiteral("主营业务涵盖产品研发、生产与销售，详情见 https://www.") + code +
                        QStringLiteral(".example.com/business 或来函 ir@") + code + QStringLiteral(".example.com"))},
      {"comType", us ? "普通股" : "上市公司"},
      {"market", hk ? "香港主板" : us ? "NASDAQ" : "上海证券交易所主板"},
      {"foundDate", utf8(listed.addYears(-5).toString(Qt::ISODate))},
      {"companySecretary", "周慧敏<br>吴子健"},
      {"auditors", "德勤会计师事务所<br>安永会计师事务所"},
      {"regAddress", hk ? "Cricket Square, Hutchins Drive, Grand Cayman" : "中国上海市浦东新区世纪大道100号"},
      {"comAddress", hk ? "香港中环金融街8号国际金融中心二期" : "中国上海市浦东新区陆家嘴环路1000号"},
      {"telephone", hk ? "+852 2845 1234" : "+86 21 6888 1234"},
      {"email", utf8(QStringLiteral("ir@") + code + QStringLiteral(".example.com"))},
      {"website", utf8(QStringLiteral("https://www.") + code + QStringLiteral(".example.com"))},
      {"numberOfEmployees", static_cast<qint64>(500 + h % 90000)},
      {"comProfile", utf8(QStringLiteral("<p>") + sec->nameSc +
                       QStringLiteral("是一家综合性企业，业务遍及多个市场。</p><p>更多资料见<a href=\"https://www.") + code +
                       QStringLiteral(".example.com/about\">公司网站</a>。</p>"))},
  };
}

Json ProfileKindsBook::holders(const QString& symbol) const {
  const Security* sec = _universe.lookup(symbol);
  if (!sec || sec->kind != SecurityKind::stock) return Json::array();
  const quint64 h = kindsHash(symbol);
  const double base = 20'000'000.0 + static_cast<double>(h % 900) * 1'000'000.0;
  Json list = Json::array();
  // Seven holders, newest first; the first holder also appears with its
  // earlier, larger holding.
  for (int i = 0; i < 7; ++i) {
    const double held = std::round(base / (1.0 + i * 0.7));
    list.push_back(Json{{"holderName", kKindsHolders[(h + i) % std::size(kKindsHolders)]},
                        {"holdingNumber", held},
                        {"holdingRatio", std::round(held / (base * 4) * 10000.0) / 100.0},
                        {"holdingType", kKindsNatures[(h + i) % std::size(kKindsNatures)]},
                        {"reportDate", "2024-06-30"},
                        {"changeNumber", i % 2 == 0 ? -1'200'000.0 * (i + 1) : 800'000.0 * i}});
  }
  list.push_back(Json{{"holderName", kKindsHolders[h % std::size(kKindsHolders)]},
                      {"holdingNumber", std::round(base * 1.8)},
                      {"holdingRatio", 45.0},
                      {"holdingType", kKindsNatures[h % std::size(kKindsNatures)]},
                      {"reportDate", "2023-12-31"},
                      {"changeNumber", 0.0}});
  return list;
}

Json ProfileKindsBook::dividends(const QString& symbol) const {
  const Security* sec = _universe.lookup(symbol);
  if (!sec || (sec->kind != SecurityKind::stock && sec->kind != SecurityKind::etf)) return Json::array();
  const quint64 h = kindsHash(symbol);
  const QString unit = sec->exchange == Exchange::us ? QStringLiteral("美元") : QStringLiteral("港元");
  Json list = Json::array();
  for (int i = 0; i < 6; ++i) {
    const int year = 2024 - i / 2;
    const bool final = i % 2 == 0;
    const double amount = static_cast<double>((h >> (i * 3)) % 150 + 10) / 100.0;
    QString plan = (final ? QStringLiteral("末期股息每股") : QStringLiteral("中期股息每股")) + QString::number(amount, 'f', 2) + unit;
    if (i == 0) plan += QStringLiteral("<br>可选以股代息");
    const QDate ex(year, final ? 5 : 9, 10 + i);
    list.push_back(Json{{"plan", utf8(plan)},
                        {"exDate", utf8(ex.toString(Qt::ISODate))},
                        {"paymentDate", utf8(ex.addDays(20).toString(Qt::ISODate))},
                        {"reportDate", utf8(ex.addMonths(-2).toString(Qt::ISODate))},
                        {"eventProgress", i == 0 ? "董事会预案" : "已实施"},
                        {"recordDate", utf8(ex.addDays(1).toString(Qt::ISODate))}});
  }
  return list;
}

Json ProfileKindsBook::repurchases(const QString& symbol) const {
  const Security* sec = _universe.lookup(symbol);
  if (!sec || sec->kind != SecurityKind::stock) return Json::array();
  const bool hk = sec->exchange == Exchange::hk;
  const double price = static_cast<double>(sec->basePrice) / 1000.0;
  Json list = Json::array();
  double cumulative = 12'000'000.0;
  for (int i = 0; i < 8; ++i) {
    const double number = 200'000.0 + 50'000.0 * i;
    Json r{{"tradeDate", utf8(QDate(2024, 11, 28).addDays(-i).toString(Qt::ISODate))},
           {"purchasedNumber", number},
           {"totalAmountPaid", std::round(number * price * 100.0) / 100.0},
           {"highestPaidPerShare", std::round(price * 1.02 * 100.0) / 100.0},
           {"lowestPaidPerShare", std::round(price * 0.98 * 100.0) / 100.0}};
    if (hk) {
      r["purchasedSinceResolution"] = cumulative;
      r["purchasedRateSinceResolution"] = std::round(cumulative / 1e9 * 10000.0) / 100.0;
    }
    cumulative -= number;
    list.push_back(std::move(r));
  }
  return list;
}

Json ProfileKindsBook::splits(const QString& symbol) const {
  const Security* sec = _universe.lookup(symbol);
  if (!sec || sec->kind != SecurityKind::stock || sec->exchange == Exchange::sh || sec->exchange == Exchange::sz) {
    return Json::array();
  }
  return Json::array({
      Json{{"exDate", "2019-06-12"}, {"splitType", "拆股"}, {"splitRatio", "0.5"}, {"reportDate", "2019-04-02"},
           {"eventProgress", "已实施"}},
      Json{{"exDate", "2011-03-08"}, {"splitType", "合股"}, {"splitRatio", "1:10"}, {"reportDate", "2011-01-20"},
           {"eventProgress", "已实施"}},
  });
}

Json ProfileKindsBook::basicInfo(const QString& symbol) const {
  const Security* sec = _universe.lookup(symbol);
  if (!sec) return Json::array();
  const MarketBook& book = _universe.book();
  if (const BookWarrant* w = book.warrant(symbol)) {
    const Security* underlying = _universe.lookup(w->underlying);
    QString issuer;
    for (const BookOption& o : book.warrantIssuers()) {
      if (o.symbol == w->issuer) issuer = o.name;
    }
    const QDate today = clock::defaultClock().todayIn(clock::kHongKong);
    Json r{{"symbol", utf8(sec->symbol)},
           {"cnName", utf8(sec->nameSc)},
           {"underlyingName", underlying ? utf8(underlying->nameSc) : utf8(w->underlying)},
           {"underlyingSymbol", utf8(w->underlying)},
           {"warrantIssuerName", utf8(issuer)},
           {"warrantType", utf8(w->type)},
           {"entitlementRatio", w->conversionRatio},
           {"totalIssuedQuantity", static_cast<double>(w->issueSize)},
           {"derivativesLastListingDate", utf8(w->maturity.addYears(-1).toString(Qt::ISODate))},
           {"derivativesLastDealingDate", utf8(w->maturity.addDays(-4).toString(Qt::ISODate))},
           {"derivativesMaturityDate", utf8(w->maturity.toString(Qt::ISODate))},
           {"remainingDays", std::max<qint64>(0, today.daysTo(w->maturity))},
           {"settlementType", "现金"},
           {"lotSize", sec->lotSize}};
    if (w->type == u"DC") r["putCallInlineFlag"] = "C";
    if (w->type == u"DP") r["putCallInlineFlag"] = "P";
    if (w->type == u"IL") {
      r["putCallInlineFlag"] = "I";
      r["upperStrikePrice"] = w->strikeHigh;
      r["lowerStrikePrice"] = w->strike;
    } else {
      r["strikePrice"] = std::round(w->strike * 1000.0) / 1000.0;
    }
    if (w->type == u"BU" || w->type == u"BE") {
      r["bullBearFlag"] = w->type == u"BU" ? "C" : "P";
      r["callPrice"] = w->callPrice;
    }
    return Json::array({r});
  }
  if (sec->kind == SecurityKind::etf) {
    const quint64 h = kindsHash(symbol);
    const bool us = sec->exchange == Exchange::us;
    const double nav = static_cast<double>(sec->basePrice) / 1000.0 * 1.001;
    return Json::array({Json{{"symbol", utf8(sec->symbol)},
                             {"etfName", utf8(sec->nameSc)},
                             {"cnName", utf8(sec->nameSc)},
                             {"assetClass", us ? "Equity" : "股票"},
                             {"dividendDistribution", h % 2 ? "每年派息" : "不派息"},
                             {"underlyingIndex", us ? "S&P 500" : "恒生指数"},
                             {"netAssetValue", std::round(nav * 10000.0) / 10000.0},
                             {"netAssetValueDate", "2024-12-31"},
                             {"investmentArea", us ? "United States" : "香港"},
                             {"etfListingDate", "2012-08-15"},
                             {"lotSize", sec->lotSize},
                             {"issuerName", us ? "State Street" : "华夏基金(香港)有限公司"},
                             {"outstandingShares", std::to_string(1'000'000 + h % 90'000'000)},
                             {"outstandingSharesDate", "2024-12-31"},
                             {"etfCustodian", us ? "State Street Bank and Trust" : "汇丰机构信托服务(亚洲)有限公司"},
                             {"managementFee", static_cast<double>(h % 90 + 5) / 100.0}}});
  }
  return Json::array();
}

Json ProfileKindsBook::bond(const QString& assetId) {
  if (assetId != QLatin1String(kBookBondAssetId2)) return Json::object();
  return Json{{"assetId", kBookBondAssetId2}, {"mktCode", "HK"}, {"secType", 2}, {"subSecType", 1}, {"boardCode", 1},
              {"nameHans", "领展债2031"}, {"nameHant", "領展債2031"}, {"nameUs", "LINK 2031"},
              {"fullNameHans", "领展房地产投资信托基金2031年到期票据"}, {"fullNameHant", "領展房地產投資信託基金2031年到期票據"},
              {"fullNameUs", "Link REIT Notes due 2031"}, {"exNameHans", "港交所"}, {"exNameHant", "港交所"},
              {"exNameUs", "HKEX"}, {"issued", "30亿"}, {"annualRate", 4.25}, {"lotSize", 10000}, {"ccyType", "HKD"},
              {"dividendDate", Json::array({"06-15", "12-15"})}, {"listingDate", 1623715200000LL},
              {"delistDate", 1939248000000LL}};
}

void ProfileKindsBook::install(const CompanyDataBook::RouteAdder& add) const {
  using Build = Json (ProfileKindsBook::*)(const QString&) const;
  // Each route keeps a copy of the book (it only refers to the universe,
  // which lives as long as the simulator).
  const auto route = [this, &add](const char* path, Json (*first)(const QString&), Build fallback) {
    add(Service::api, QLatin1String(path), [book = *this, first, fallback](const RecordedRequest& r) {
      const QString symbol = kindsSymbolOf(r);
      Json data = first(symbol);
      if (isEmptyAnswer(data)) data = (book.*fallback)(symbol);
      return HttpReply::success(Json{{"data", data}});
    });
  };
  route(kComInfoPath, &CompanyDataBook::companyInfo, &ProfileKindsBook::companyInfo);
  route(kHoldersPath, &CompanyDataBook::holders, &ProfileKindsBook::holders);
  route(kDividendsPath, &CompanyDataBook::dividends, &ProfileKindsBook::dividends);
  route(kRepurchasePath, &CompanyDataBook::repurchases, &ProfileKindsBook::repurchases);
  route(kSplitsPath, &CompanyDataBook::splits, &ProfileKindsBook::splits);
  route(kSummaryBasicPath, &CompanyDataBook::basicInfo, &ProfileKindsBook::basicInfo);
  add(Service::api, QLatin1String(kBondBasicPath), [](const RecordedRequest& r) {
    const QString id = kindsSymbolOf(r, "assetId");
    Json data = CompanyDataBook::bond(id);
    if (isEmptyAnswer(data)) data = bond(id);
    return HttpReply::success(data);
  });
}

}  // namespace qorvi::sim
