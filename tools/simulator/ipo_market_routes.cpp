#include "simulator/ipo_market_routes.h"

#include "simulator/ipo_book.h"
#include "simulator/market_tab_routes.h"
#include "simulator/quote_routes.h"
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
};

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

QStringList splitNames(const char* names) { return QString::fromUtf8(names).split(QStringLiteral("、")); }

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
                                {"restrictedEndDate", isoDay(o.tradeDate.addMonths(6))}});
  }
  Json sponsors = Json::array({Json{{"code", "SP001"}, {"sponsor", f.sponsor}, {"nearlyYearNum", 11}}});
  Json underwriters = Json::array();
  i = 0;
  for (const QString& name : splitNames(f.underwriters)) {
    ++i;
    underwriters.push_back(Json{{"code", QStringLiteral("UW%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                                {"listedDate", isoDay(o.tradeDate)},
                                {"underwriter", name.toStdString()},
                                {"nearlyYearNum", 20 - 5 * i}});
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
  for (const IpoOffer& o : book.offers()) {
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
    row["pubResultDate"] = isoDay(o.allotDate);
    row["pubResultStatus"] = results ? 1 : 0;
    row["industryName"] = f->industry;
    row["industryCode"] = f->industryCode;
    row["cornerstoneInvestor"] = f->cornerstones;
    row["sponsor"] = f->sponsor;
    row["underwriter"] = f->underwriters;
    row["oneLotSuccRate"] = results ? Json(f->oneLotSuccRate) : Json(nullptr);
    list.push_back(std::move(row));
  }
  return list;
}

// Listing applications of the last months, newest first.
std::vector<Json> applications(QDate anchor, const QString& status) {
  static const char* const kLeft[] = {"星河", "华辰", "瑞丰", "嘉禾", "远景", "恒越", "中曜", "博睿", "天际"};
  static const char* const kRight[] = {"科技", "医疗", "物流", "生物", "能源"};
  std::vector<Json> rows;
  for (int i = 0; i < 45; ++i) {
    const QString through = i % 3 == 1 ? QStringLiteral("1") : QStringLiteral("0");
    if ((status == u"0" || status == u"1") && status != through) continue;
    const QString name = QString::fromUtf8(kLeft[i % 9]) + QString::fromUtf8(kRight[(i / 9) % 5]) +
                         (i % 2 ? QStringLiteral("控股有限公司") : QStringLiteral("股份有限公司"));
    rows.push_back(Json{{"companyName", name.toStdString()},
                        {"status", through.toStdString()},
                        {"applyDate", isoDay(anchor.addDays(-3 - 4 * i))},
                        {"boardName", i % 7 == 3 ? "GEM" : "主板"}});
  }
  return rows;
}

}  // namespace

void installIpoMarketRoutes(Simulator& sim, const IpoBook& book) {
  const IpoBook* b = &book;
  const auto route = [&sim](const QString& path, std::function<Json(const Json&)> build) {
    Simulator* s = &sim;
    sim.route(Service::quoteIpo, QStringLiteral("/api") + path, [s, path, build](const RecordedRequest& r) {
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
    const IpoOffer* o = b->offer(codeIn(body));
    const OfferFacts* f = o ? factsOf(*o) : nullptr;
    return f ? offeringDetails(*o, *f, IpoBook::now()) : Json::object();
  });
  route(QStringLiteral("/offeringDetails/v1/getCompanyProfile"), [b](const Json& body) {
    const IpoOffer* o = b->offer(codeIn(body));
    const OfferFacts* f = o ? factsOf(*o) : nullptr;
    return f ? companyProfile(*o, *f) : Json::object();
  });
  // The notice of each offer is a page of its own on the web service.
  const QUrl web = sim.baseUrl(Service::web);
  for (const IpoOffer& o : book.offers()) {
    const OfferFacts* f = factsOf(o);
    if (!f) continue;
    const QString path = QStringLiteral("/ipo/notice/%1.html").arg(o.code);
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1 配发结果公告</title></head>"
                                        "<body><h1>%1（%2）</h1><p>全球发售 %3 股，香港公开发售占 10%。</p>"
                                        "<p>配发结果将于 %4 公布。</p></body></html>")
                             .arg(o.nameSc, o.code, thousands(f->placingShares), o.allotDate.toString(Qt::ISODate));
    sim.route(Service::web, path, [html](const RecordedRequest&) {
      return HttpReply::raw(200, html.toUtf8(), "text/html;charset=UTF-8");
    });
  }
  route(QStringLiteral("/noticeDownload/getNoticePath"), [b, web](const Json& body) {
    const IpoOffer* o = b->offer(codeIn(body));
    if (!o || !factsOf(*o)) return Json::object();
    QUrl url = web;
    url.setPath(QStringLiteral("/ipo/notice/%1.html").arg(o->code));
    return Json{{"downloadPath", url.toString().toStdString()}};
  });
}

}  // namespace qorvi::sim
