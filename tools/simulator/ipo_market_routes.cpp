#include "simulator/ipo_market_routes.h"

#include "simulator/grey_market_routes.h"
#include "simulator/ipo_book.h"
#include "simulator/market_tab_routes.h"
#include "simulator/pdf_document.h"
#include "simulator/quote_routes.h"
#include "simulator/route_set.h"
#include "simulator/simulator.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

// What the data service knows of an offer beyond the book.
struct OfferFacts {
  const char* code;
  const char* industry;
  const char* industryCode;
  qint64 placingShares;
  qint64 totalShares;
  double financingMultiple;  // margin demand over the public tranche, at the close
  double subMultiple;        // public tranche subscribed, at the results
  int oneLotSuccRate;        // hundredths of a percent
  const char* sponsor;
  const char* underwriters;
  const char* cornerstones;
  const char* shareholder;
  const char* director;
  const char* profile;
  const char* purpose;
};

const OfferFacts kFacts[] = {
    {"02476", "软件服务", "7010", 120'000'000, 600'000'000, 215.4, 388.62, 1250, "瑞嘉融资有限公司",
     "瑞嘉证券有限公司、海港证券有限公司", "远山资本、晴川基金", "云启控股有限公司（52.3%）", "林启云（主席）、周岚（行政总裁）",
     "祥云科技为企业客户提供云端数据治理与智能运维软件，总部位于深圳，服务逾一千二百家企业。",
     "约45%用于研发，约30%用于拓展销售网络，约15%用于潜在收购，约10%用作营运资金。"},
    {"09860", "生物技术", "3510", 45'000'000, 320'000'000, 12.8, 8.35, 6800, "东岸资本（亚洲）有限公司",
     "东岸证券有限公司", "汇川投资", "明川生命科学集团（61.0%）", "陈明川（主席兼首席科学官）",
     "明川医疗-B是一家临床阶段的生物科技公司，专注于眼科与罕见病创新药，两款核心产品处于三期临床。",
     "约70%用于核心产品的临床开发，约20%用于生产设施，约10%用作营运资金。"},
    {"01519", "物流", "2420", 80'000'000, 400'000'000, 96.1, 152.07, 2480, "海港融资有限公司",
     "海港证券有限公司、瑞嘉证券有限公司", "晴川基金、途远产业基金", "途安集团有限公司（48.7%）", "王途安（主席）",
     "途安物流经营覆盖粤港澳大湾区的冷链与跨境电商仓储网络，自营仓库逾六十座。",
     "约50%用于扩建仓储网络，约30%用于数字化系统，约20%用作营运资金。"},
    // Closed, published, listing the day after the anchor (in today's grey market).
    {"02590", "机器人", "7120", 60'000'000, 1'330'000'000, 48.2, 1234.5, 1234, "中金国际融资有限公司",
     "中金国际证券有限公司、华泰金融控股（香港）有限公司", "高瓴资本、云锋基金", "郑勇（28.6%）", "郑勇（主席兼首席执行官）",
     "极智嘉-W是仓储机器人解决方案供应商，为全球逾八百家客户提供货到人拣选与智能搬运系统。",
     "约40%用于研发，约35%用于全球销售网络，约15%用于产能扩充，约10%用作营运资金。"},
    // Closed, results still to come.
    {"02595", "生物技术", "3510", 35'000'000, 420'000'000, 9.6, 96.3, 0, "招银国际融资有限公司",
     "招银国际证券有限公司", "", "劲方控股（34.2%）", "吕强（主席）",
     "劲方医药-B是一家聚焦肿瘤与自身免疫疾病的创新药企业，三款候选药物处于临床阶段。",
     "约75%用于核心产品的临床开发，约15%用于商业化准备，约10%用作营运资金。"},
    // Closed, no allotment date announced yet; no underwriter named.
    {"06681", "医疗器械", "3520", 25'000'000, 260'000'000, 3.4, 12.7, 0, "建银国际金融有限公司", "", "",
     "脑动集团（45.0%）", "刘晨（主席兼行政总裁）",
     "脑动极光-B开发用于认知障碍筛查与康复的数字疗法，两款产品已获国家药监局批准。",
     "约60%用于研发，约25%用于市场推广，约15%用作营运资金。"},
    // Quoted as to be listed (security status 1): the detail page's offer.
    {"06693", "黄金", "1510", 90'000'000, 1'660'000'000, 61.5, 0, 0, "海通国际资本有限公司",
     "海通国际证券有限公司、招银国际证券有限公司", "紫金矿业、山东黄金", "赵美光（25.8%）", "王建华（董事长）",
     "赤峰黄金主营黄金的勘探、开采与冶炼，拥有国内外多座在产金矿。",
     "约70%用于矿山扩建，约20%用于勘探，约10%用作营运资金。"},
};

// The stocks the data service describes beyond the book's offers, around the
// same anchor: three closed and waiting for their listing, one still open.
const IpoOfferSeed kDescribedSeeds[] = {
    {"02590", "极智嘉-W", "極智嘉-W", "GEEK+-W", 1530, 1680, 1680, 100, 90.0, 10, 3.5, 50.0, 100.0, -6, -4, -3, -3, -1, 1},
    {"02595", "劲方医药-B", "勁方醫藥-B", "GENFLEET-B", 1850, 1915, 1915, 500, 0.0, 0, 0.0, 50.0, 0.0, -5, -1, -1, -1, 2, 3},
    {"06681", "脑动极光-B", "腦動極光-B", "NAOLUX-B", 860, 896, 896, 1000, 0.0, 0, 0.0, 50.0, 0.0, -4, -1, -1, -1, 3, 4},
    {"06693", "赤峰黄金", "赤峰黃金", "CHIFENG GOLD", 2150, 2280, 2280, 200, 90.0, 10, 3.6, 50.0, 100.0, -3, 1, 2, 2, 5, 6},
};

// The offers the data service knows: the book's, then the described ones.
QList<IpoOffer> describedOffers(const IpoBook& book) {
  QList<IpoOffer> all = book.offers();
  for (const IpoOfferSeed& seed : kDescribedSeeds) all << seed.offer(book.anchor());
  return all;
}

std::optional<IpoOffer> describedOffer(const IpoBook& book, const QString& code) {
  const QString bare = code.section(u'.', 0, 0);
  for (const IpoOffer& o : describedOffers(book)) {
    if (o.code == bare) return o;
  }
  return std::nullopt;
}

const OfferFacts* factsOf(const IpoOffer& o) {
  for (const OfferFacts& f : kFacts) {
    if (o.code == QLatin1String(f.code)) return &f;
  }
  return nullptr;
}

std::string hkText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toStdString(); }
std::string isoDay(QDate d) { return d.toString(Qt::ISODate).toStdString(); }
QString codeIn(const Json& body) { return body.is_object() && body.contains("code") ? json::qstr(body["code"]) : QString(); }
QString thousands(qint64 n) { return QLocale(QLocale::English).toString(n); }

bool resultsOut(const IpoOffer& o, const QDateTime& at) { return at >= QDateTime(o.allotDate, QTime(18, 30), at.timeZone()); }

Json financing(const IpoOffer& o, const OfferFacts& f, const QDateTime& at, bool absentMultiple) {
  const double price = double(resultsOut(o, at) ? o.finalCents : o.highCents) / 100.0;
  const qint64 publicShares = f.placingShares / 10;
  const bool closed = at >= o.cashDeadline;
  const bool results = resultsOut(o, at);
  // Demand builds over the offer, to its figure at the close.
  const double open = double(o.opens.secsTo(o.cashDeadline));
  const double share = closed ? 1.0 : std::clamp(double(o.opens.secsTo(at)) / std::max(1.0, open), 0.05, 1.0);
  Json j = Json::object();
  j["amountRaisedGO"] = results ? double(f.placingShares) * price : 0.0;
  j["amountRaisedPO"] = results ? double(publicShares) * price : 0.0;
  j["amtToBeRaisedGO"] = double(f.placingShares) * price;
  j["amtToBeRaisedPO"] = double(publicShares) * price;
  j["callBackRate"] = results ? (f.subMultiple >= 100 ? "50%" : "30%") : "";
  j["callBackShare"] = results ? (f.subMultiple >= 100 ? f.placingShares * 4 / 10 : f.placingShares * 2 / 10) : 0;
  j["financingMultiple"] = std::round(f.financingMultiple * share * 100) / 100;
  j["globalOfferRatio"] = "90%";
  j["globalOfferShare"] = thousands(f.placingShares - publicShares).toStdString();
  j["publicOfferRatio"] = "10%";
  j["publicOfferShare"] = thousands(publicShares).toStdString();
  j["status"] = results ? 2 : closed ? 1 : 0;
  if (results) {
    j["subMultiple"] = f.subMultiple;
  } else if (!absentMultiple) {
    j["subMultiple"] = 0.0;
  }
  j["symbol"] = (o.code + QStringLiteral(".hk")).toStdString();
  j["updateTime"] = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  return j;
}

Json offeringDetails(const IpoOffer& o, const OfferFacts& f, const QDateTime& at) {
  const std::string symbol = (o.code + QStringLiteral(".hk")).toStdString();
  const QDateTime listed(o.tradeDate, QTime(9, 30), at.timeZone());
  const QDateTime published(o.allotDate, QTime(18, 30), at.timeZone());
  const double marketValue = double(f.totalShares) * double(o.highCents) / 100.0 / 1e8;
  Json published_ = Json::object();
  published_["admissionFee"] = double(IpoBook::shareRows(o).first().amountCents) / 100.0;
  published_["expectMarketVal"] = QStringLiteral("(约)%1亿").arg(marketValue, 0, 'f', 2).toStdString();
  published_["industryName"] = f.industry;
  published_["issuePriceC"] = double(o.highCents) / 100.0;
  published_["issuePriceF"] = double(o.lowCents) / 100.0;
  published_["listedDate"] = isoDay(o.tradeDate);
  published_["oneLotShare"] = o.lotSize;
  published_["placingShares"] = double(f.placingShares);
  published_["prospectus"] = (o.nameSc + QStringLiteral("招股章程")).toStdString();
  published_["pubResultDate"] = isoDay(o.allotDate);
  published_["raisedFundPurpose"] = f.purpose;
  published_["subEndDate"] = hkText(o.cashDeadline);
  published_["subStartDate"] = hkText(o.opens);
  published_["symbol"] = symbol;
  published_["totalShare"] = double(f.totalShares);
  return Json{{"financingOverviewA", financing(o, f, at, true)},
              {"financingOverviewB", financing(o, f, at, false)},
              {"newCalendar",
               {{"listedDate", hkText(listed)},
                {"pubResultDate", hkText(published)},
                {"subEndDate", hkText(o.cashDeadline)},
                {"subStartDate", hkText(o.opens)},
                {"symbol", symbol}}},
              {"publishedData", published_},
              {"stockBaseInfo",
               {{"industryCode", f.industryCode}, {"industryName", f.industry}, {"stockName", o.nameSc.toStdString()},
                {"symbol", symbol}}}};
}

QStringList splitNames(const char* names) {
  return QString::fromUtf8(names).split(QStringLiteral("、"), Qt::SkipEmptyParts);
}

Json companyProfile(const IpoOffer& o, const OfferFacts& f) {
  Json cornerstones = Json::array();
  int i = 0;
  for (const QString& name : splitNames(f.cornerstones)) {
    ++i;
    cornerstones.push_back(Json{{"code", QStringLiteral("CI%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                                {"investor", name.toStdString()},
                                {"subscribedNum", double(f.placingShares) * 0.08 / i},
                                {"proportion", 8.0 / i},
                                {"nearlyYearNum", 3 + i},
                                {"firstDayGoUp", 12.5 - 4 * i},
                                // The basic form, as the service writes it.
                                {"restrictedEndDate", o.tradeDate.addMonths(6).toString(QStringLiteral("yyyyMMdd")).toStdString()}});
  }
  Json sponsors = Json::array({Json{{"code", "SP001"}, {"sponsor", f.sponsor}, {"nearlyYearNum", 11}}});
  Json underwriters = Json::array();
  i = 0;
  for (const QString& name : splitNames(f.underwriters)) {
    ++i;
    Json row{{"code", QStringLiteral("UW%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
             {"listedDate", isoDay(o.tradeDate)},
             {"underwriter", name.toStdString()}};
    // A newcomer among the underwriters has no count of the last year.
    if (i < 2) row["nearlyYearNum"] = 20 - 5 * i;
    underwriters.push_back(std::move(row));
  }
  return Json{{"symbol", (o.code + QStringLiteral(".hk")).toStdString()},
              {"boardName", "主板"},
              {"industryName", f.industry},
              {"majorShareholders", f.shareholder},
              {"companyDirector", f.director},
              {"companyProfile", f.profile},
              {"cornerstoneInvestor", cornerstones},
              {"sponsor", sponsors},
              {"underwriter", underwriters}};
}

Json beListed(const IpoBook& book, const QDateTime& at) {
  Json list = Json::array();
  for (const IpoOffer& o : describedOffers(book)) {
    const OfferFacts* f = factsOf(o);
    const QDateTime listed(o.tradeDate, QTime(9, 30), at.timeZone());
    if (!f || at < o.cashDeadline || at >= listed) continue;
    const bool results = resultsOut(o, at);
    const qint64 oneLot = IpoBook::shareRows(o).first().amountCents;
    Json row = Json::object();
    row["stockName"] = o.nameSc.toStdString();
    row["symbol"] = (o.code + QStringLiteral(".hk")).toStdString();
    row["subMultiple"] = results ? f->subMultiple : f->financingMultiple;
    row["issuePrice"] = double(at.date() >= o.pricingDate ? o.finalCents : o.highCents) / 100.0;
    row["oneLotAmount"] = QString::number(double(oneLot) / 100.0, 'f', 2).toStdString();
    row["expectMarketVal"] =
        QStringLiteral("(约)%1亿").arg(double(f->totalShares) * double(o.highCents) / 100.0 / 1e8, 0, 'f', 2).toStdString();
    row["listedDate"] = isoDay(o.tradeDate);
    row["listedCountdown"] = QStringLiteral("%1天").arg(at.date().daysTo(o.tradeDate)).toStdString();
    // 06681 has not announced its allotment date.
    const bool dated = o.code != u"06681";
    row["pubResultDate"] = dated ? isoDay(o.allotDate) : std::string();
    row["pubResultStatus"] = results ? 1 : 0;
    row["industryName"] = f->industry;
    row["industryCode"] = f->industryCode;
    row["cornerstoneInvestor"] = f->cornerstones;
    row["sponsor"] = f->sponsor;
    row["underwriter"] = f->underwriters;
    // The book's offers send null until the results; 02595's answer leaves the key out.
    if (results) {
      row["oneLotSuccRate"] = f->oneLotSuccRate;
    } else if (o.code != u"02595") {
      row["oneLotSuccRate"] = nullptr;
    }
    list.push_back(std::move(row));
  }
  return list;
}

// Listing applications of the last months, newest first: 27 through the
// hearing ("1"), 45 in process ("0").
std::vector<Json> applications(QDate anchor, const QString& status) {
  static const char* const kLeft[] = {"星河", "华辰", "瑞丰", "嘉禾", "远景", "恒越", "中曜", "博睿", "天际"};
  static const char* const kRight[] = {"科技", "医疗", "物流", "生物", "能源", "智能", "材料", "食品"};
  std::vector<Json> rows;
  for (int i = 0; i < 72; ++i) {
    const int slot = i % 8;
    const QString through = slot == 1 || slot == 4 || slot == 6 ? QStringLiteral("1") : QStringLiteral("0");
    if ((status == u"0" || status == u"1") && status != through) continue;
    const QString name = QString::fromUtf8(kLeft[i % 9]) + QString::fromUtf8(kRight[(i / 9) % 8]) +
                         (i % 2 ? QStringLiteral("控股有限公司") : QStringLiteral("股份有限公司"));
    rows.push_back(Json{{"companyName", name.toStdString()},
                        {"status", through.toStdString()},
                        {"applyDate", isoDay(anchor.addDays(-3 - 3 * i))},
                        {"boardName", i % 7 == 3 ? "GEM" : "主板"}});
  }
  return rows;
}

}  // namespace

void installIpoMarketRoutes(RouteSet& routes, Simulator& sim, const IpoBook& book) {
  const IpoBook* b = &book;
  const auto route = [&sim, &routes](const QString& path, std::function<Json(const Json&)> build) {
    Simulator* s = &sim;
    routes.route(Service::quoteIpo, QStringLiteral("/api") + path, [s, path, build](const RecordedRequest& r) {
      const QString problem = quoteTokenProblem(r.header("token"), path, s->secrets().quotePassword);
      if (!problem.isEmpty()) return HttpReply::json({{"code", "401"}, {"msg", problem.toStdString()}, {"body", nullptr}});
      return HttpReply::quote(build(r.json().value_or(Json::object())));
    });
  };
  route(QStringLiteral("/makeNew/getToBeListedList"), [b](const Json&) { return beListed(*b, IpoBook::now()); });
  route(QStringLiteral("/makeNew/getTableDataByStatus"), [b](const Json& body) {
    const QString status = body.is_object() && body.contains("status") ? json::qstr(body["status"]) : QString();
    const int page = body.is_object() && body.value("pageNum", Json(1)).is_number_integer() ? body.value("pageNum", 1) : 1;
    const int size = body.is_object() && body.value("pageSize", Json(20)).is_number_integer() ? body.value("pageSize", 20) : 20;
    return market_tab::pageEnvelope(applications(b->anchor(), status), page, size);
  });
  route(QStringLiteral("/offeringDetails/getOfferingDetails"), [b](const Json& body) {
    const std::optional<IpoOffer> o = describedOffer(*b, codeIn(body));
    const OfferFacts* f = o ? factsOf(*o) : nullptr;
    return f ? offeringDetails(*o, *f, IpoBook::now()) : Json::object();
  });
  route(QStringLiteral("/offeringDetails/v1/getCompanyProfile"), [b](const Json& body) {
    const std::optional<IpoOffer> o = describedOffer(*b, codeIn(body));
    const OfferFacts* f = o ? factsOf(*o) : nullptr;
    return f ? companyProfile(*o, *f) : Json::object();
  });
  // Each offer's prospectus is a small PDF on the web service.
  const QUrl web = sim.baseUrl(Service::web);
  for (const IpoOffer& o : describedOffers(book)) {
    const OfferFacts* f = factsOf(o);
    if (!f) continue;
    const QByteArray content = QStringLiteral("BT /F1 18 Tf 72 760 Td (%1 \\(%2\\) Global Offering) Tj ET\n"
                                              "BT /F1 11 Tf 72 730 Td (Prospectus - offer price HKD %3 to %4) Tj ET\n")
                                   .arg(o.nameEn, o.code, QString::number(double(o.lowCents) / 100.0, 'f', 2),
                                        QString::number(double(o.highCents) / 100.0, 'f', 2))
                                   .toLatin1();
    const QByteArray pdf = onePagePdf(content);
    routes.route(Service::web, prospectusPath(o.code), [pdf](const RecordedRequest&) {
      return HttpReply::raw(200, pdf, "application/pdf");
    });
  }
  route(QStringLiteral("/noticeDownload/getNoticePath"), [b, web](const Json& body) {
    const std::optional<IpoOffer> o = describedOffer(*b, codeIn(body));
    if (!o || !factsOf(*o)) return Json::object();
    QUrl url = web;
    url.setPath(prospectusPath(o->code));
    return Json{{"downloadPath", url.toString().toStdString()}};
  });
  // The stock listing tomorrow trades in today's grey market.
  // The service writes the list's codes with their market, as the symbols are.
  sim.greyMarket().setGreyList(Json::array({Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}}));
  sim.greyMarket().setQuote(QStringLiteral("2590"), greyBookQuote());
}

Json greyBookQuote() {
  // The service quotes a price on the first level only; five levels a side
  // of shares and orders, in its own units ("k", "m").
  Json q{{"shortStockCode", "2590"},   {"englishName", "GEEK+-W"},  {"tcChineseName", "極智嘉-W"},
         {"simChineseName", "极智嘉-W"}, {"nominalPrice", "17.30"},   {"offerPrice", "16.80"},
         {"percentagePriceChange", "2.98"}, {"dollarPriceChange", "0.50"}, {"openPrice", "16.90"},
         {"highPrice", "17.58"},      {"lowPrice", "16.72"},       {"noOfTrades", "1286"},
         {"noOfSharesTraded", "2.46m"}, {"turnover", "42.3m"},     {"lotSize", "100"},
         {"bidPrice1", "17.28"},      {"askPrice1", "17.30"}};
  const char* bidShares[] = {"12.5k", "8000", "2m", "999", "45.6k"};
  const char* askShares[] = {"4100", "16.2k", "3300", "52k", "750"};
  const char* bidOrders[] = {"12", "8", "15", "6", "9"};
  const char* askOrders[] = {"7", "11", "5", "14", "3"};
  for (int n = 1; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    q["bidOrderShare" + i] = bidShares[n - 1];
    q["askOrderShare" + i] = askShares[n - 1];
    q["bidOrderQty" + i] = bidOrders[n - 1];
    q["askOrderQty" + i] = askOrders[n - 1];
  }
  return q;
}

QString prospectusPath(const QString& code) { return QStringLiteral("/static/ipo/%1_prospectus.pdf").arg(code); }

}  // namespace qorvi::sim
