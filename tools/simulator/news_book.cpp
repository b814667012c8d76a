#include "simulator/news_book.h"

#include "clock/clock.h"

#include <QDateTime>
#include <QHash>
#include <QUrlQuery>
#include <cstring>

namespace qorvi::sim {

namespace {

struct Company {
  const char* symbol;
  const char* name;
};

constexpr Company kNames[] = {{"00700.hk", "腾讯控股"},  {"00005.hk", "汇丰控股"},  {"02318.hk", "中国平安"},
                              {"03690.hk", "美团-W"},    {"09988.hk", "阿里巴巴-W"}, {"600519.sh", "贵州茅台"},
                              {"aapl.us", "苹果"},       {"msft.us", "微软"}};

constexpr const char* kHeadlines[] = {
    "%1：第三季度收入同比增长，核心业务保持稳定",   "%1获南向资金连续五日净买入",
    "%1宣布回购计划，涉资最多100亿港元",            "%1公布中期业绩，派息每股2.40港元",
    "机构：维持%1“买入”评级，目标价上调",           "%1管理层出席投资者交流会，谈及海外扩张",
    "%1成交额居港股前列，股价收涨",                  "%1与多家合作伙伴签署战略合作协议",
    "%1发布可持续发展报告",                          "%1旗下新业务进入商业化阶段",
};

constexpr const char* kSources[] = {"财华社", "智通财经"};

QString nameOf(const QString& symbol) {
  for (const Company& c : kNames) {
    if (symbol.compare(QLatin1String(c.symbol), Qt::CaseInsensitive) == 0) return QString::fromUtf8(c.name);
  }
  return symbol.section(u'.', 0, 0).toUpper();
}

int intOf(const Json& body, const char* key, int fallback) {
  const auto it = body.find(key);
  return it != body.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Seconds before now of news item `i` (0 newest): seconds, minutes, hours,
// yesterday, days, this year, last year.
qint64 ageSeconds(int i) {
  constexpr qint64 kSteps[] = {5, 20 * 60, 3 * 3600, 26 * 3600, 2 * 86400 + 3600, 3 * 86400 + 7200};
  if (i < 6) return kSteps[i];
  return 4 * 86400 + static_cast<qint64>(i - 6) * 7 * 86400;  // weekly, into last year
}

}  // namespace

QString NewsBook::ownerOf(const QString& assetId) {
  const QString id = assetId.toLower();
  // The renminbi counter's news is the company's.
  if (id == QLatin1String("80700.hk")) return QStringLiteral("00700.hk");
  return id;
}

Json NewsBook::newsPage(const QString& assetId, int pageNo, qint64 nowMs, int total) {
  const QString owner = ownerOf(assetId);
  const QString name = nameOf(owner);
  Json list = Json::array();
  const int first = (pageNo - 1) * 20;
  for (int i = first; i < std::min(first + 20, total); ++i) {
    if (i < 0) continue;
    Json item = Json::object();
    if (i % 2 == 0) {
      item["id"] = 5878 + i;
    } else {
      item["id"] = QStringLiteral("n%1-%2").arg(owner.section(u'.', 0, 0)).arg(i).toStdString();
    }
    item["title"] = QString::fromUtf8(kHeadlines[i % std::size(kHeadlines)]).arg(name).toStdString();
    item["source"] = kSources[i % 2];
    item["pubTime"] = nowMs - ageSeconds(i) * 1000;
    item["assetId"] = owner.toStdString();
    list.push_back(std::move(item));
  }
  return Json{{"infoList", list}, {"totalPage", (total + 19) / 20}, {"pageNo", pageNo}};
}

HttpReply NewsBook::shortNewsPage(int pageNo, qint64 nowMs) {
  return HttpReply::success(newsPage(QStringLiteral("00700.hk"), pageNo, nowMs, 47));
}

Json NewsBook::noticePage(const QString& symbol, int pageNum, int pageSize) {
  const QString name = nameOf(symbol);
  const int size = std::max(1, pageSize);
  const int pages = (kNoticesPerSymbol + size - 1) / size;
  Json list = Json::array();
  const int first = (std::max(1, pageNum) - 1) * size;
  for (int i = first; i < std::min(first + size, kNoticesPerSymbol); ++i) {
    const QDateTime at = QDateTime(QDate(2024, 3, 5), QTime(19, 32)).addDays(-3 * i);
    QString title = i == 1 ? QStringLiteral("%1：有关A&B股份合并?之公告").arg(name)
                           : QStringLiteral("%1：%2").arg(name, i % 3 == 0 ? QStringLiteral("截至2024年2月29日止股份发行人的证券变动月报表")
                                                                            : QStringLiteral("董事会会议召开日期"));
    list.push_back(Json{{"noticeId", QStringLiteral("%1%2").arg(symbol.section(u'.', 0, 0)).arg(1000 + i).toStdString()},
                        {"title", title.toStdString()},
                        {"typeName", i % 3 == 0 ? "月报表" : "公告及通告"},
                        {"time", at.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()}});
  }
  const bool more = pageNum < pages;
  return Json{{"list", list}, {"hasNextPage", more}, {"nextPage", more ? pageNum + 1 : 0}, {"pageNum", pageNum}};
}

Json NewsBook::reportPage(const QString& symbol, int pageNo, int year) {
  const QString name = nameOf(symbol);
  Json list = Json::array();
  constexpr int kReports = 30;
  const int first = (std::max(1, pageNo) - 1) * 20;
  for (int i = first; i < std::min(first + 20, kReports); ++i) {
    Json r{{"title", QStringLiteral("%1深度报告（%2）：业绩稳健，估值具吸引力").arg(name).arg(i + 1).toStdString()},
           {"source", i % 2 == 0 ? "中金公司" : "华泰证券"}};
    if (i != kReports - 1) {
      const QDate day = QDate(year, 1, 1).addDays(i * 3 % 300);
      r["reportDate"] = QDateTime(day, QTime(9, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    }
    list.push_back(std::move(r));
  }
  return Json{{"data", list}, {"totalPages", 2}};
}

HttpReply NewsBook::scripted(NewsScript script, qint64 nowMs) {
  Json page = newsPage(QStringLiteral("00700.hk"), 1, nowMs);
  switch (script) {
    case NewsScript::newsWithoutTitle:
      page["infoList"][3].erase("title");
      return HttpReply::success(page);
    case NewsScript::totalPageAsText:
      page["totalPage"] = "3";
      return HttpReply::success(page);
    case NewsScript::failedPage:
      return HttpReply::failure(QStringLiteral("500"), QStringLiteral("资讯服务暂不可用"));
    case NewsScript::delayed:
      return HttpReply::success(page).after(1500);
    case NewsScript::marketBadElement: {
      Json market = marketPage(Json::array({"hk"}), Json(), 1, nowMs);
      market["infoList"][3].erase("title");
      return HttpReply::success(market);
    }
    case NewsScript::noticeWithoutNextPage: {
      Json notices = noticePage(QStringLiteral("00700.hk"), 1);
      notices.erase("hasNextPage");
      return HttpReply::quote(notices);
    }
  }
  return HttpReply::success();
}

void NewsBook::install(const RouteAdder& add, std::function<QUrl()> webBase) {
  const auto web = [webBase] { return webBase ? webBase() : QUrl(); };
  add(Service::api, QLatin1String(kNewsPagePath), [web](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
    const Json ids = body.value("assetIdList", Json());
    if (ids.is_null()) {
      // The feeds of a market, or the IPO news.
      return HttpReply::success(marketPage(body.value("marketList", Json()), body.value("typeList", Json()),
                                           intOf(body, "pageNo", 1), clock::defaultClock().msSinceEpoch(), web()));
    }
    if (!ids.is_array() || ids.empty() || !ids.front().is_string()) {
      return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
    }
    return HttpReply::success(
        newsPage(json::qstr(ids.front()), intOf(body, "pageNo", 1), clock::defaultClock().msSinceEpoch()));
  });
  add(Service::api, QLatin1String(kReportDataPath), [](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString symbol = body.is_object() ? json::qstr(body.value("symbol", Json())) : QString();
    const int year = clock::defaultClock().nowUtc().toLocalTime().date().year();
    return HttpReply::success(Json{{"data", reportPage(symbol, intOf(body, "pageNo", 1), year)}});
  });
  const auto notices = [](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString symbol = body.is_object() ? json::qstr(body.value("symbol", Json())) : QString();
    return HttpReply::quote(noticePage(symbol, intOf(body, "pageNum", 1), intOf(body, "pageSize", 20)));
  };
  add(Service::api, QLatin1String(kZhuanLanPath), [web](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    return HttpReply::success(zhuanLanPage(intOf(body, "pageNo", 1), clock::defaultClock().msSinceEpoch(), web()));
  });
  add(Service::api, QLatin1String(kAllDaysPath), [](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
    return HttpReply::success(allDaysPage(body.value("cursor", Json()), body.value("typeList", Json()),
                                          intOf(body, "count", 20), clock::defaultClock().msSinceEpoch()));
  });
  add(Service::quoteHk, QLatin1String(kHkNoticePath), notices);
  add(Service::quoteUs, QLatin1String(kNoticePath), notices);
}

std::optional<HttpReply> NewsBook::webPage(const RecordedRequest& r) {
  const QLatin1String base(kGeneralPagesPath);
  if (r.service != Service::web) return std::nullopt;
  if (r.path.startsWith(QLatin1String(kNewsThumbPath))) {
    const std::optional<QByteArray> png = thumbnail(r.path.mid(static_cast<qsizetype>(std::strlen(kNewsThumbPath))));
    if (!png) return HttpReply::raw(404, QByteArrayLiteral("not found"), "text/plain");
    return HttpReply::raw(200, *png, "image/png");
  }
  if (r.path == QLatin1String("/Research/HK-Research") || r.path == QLatin1String("/research")) {
    const QString catg = r.query.queryItemValue(QStringLiteral("catg"), QUrl::FullyDecoded);
    const QString page = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>research</title></head>"
                                        "<body><h1>研究报告</h1><p id=\"path\">%1</p><p id=\"catg\">%2</p></body></html>")
                             .arg(r.path.toHtmlEscaped(), catg.toHtmlEscaped());
    return HttpReply::raw(200, page.toUtf8(), "text/html;charset=UTF-8");
  }
  if (!r.path.startsWith(base)) return std::nullopt;
  const QStringView path = QStringView(r.path).mid(base.size());
  for (const char* prefix : {"/news/", "/zhuanlan_detail/", "/notice/", "/report/"}) {
    if (!path.startsWith(QLatin1String(prefix))) continue;
    const QString id = path.mid(static_cast<qsizetype>(std::strlen(prefix))).toString();
    // An article as a reader sees it: its headline (the title it was given,
    // else one of the house's by its id), source and time, and its text.
    struct Kind {
      const char* prefix;
      const char* source;
      const char* headlines[4];
    };
    static const Kind kinds[] = {
        {"/news/", "科维资讯", {"港股收评：恒指半日涨1.2%，科技股领涨", "美联储议息在即，美元指数窄幅整理",
                                "内房股午后走强，多家公司公布销售数据", "南向资金连续五日净流入，偏好高股息板块"}},
        {"/zhuanlan_detail/", "科维专栏", {"年末配置：高股息与成长的平衡", "如何读懂一份港股中期业绩",
                                          "美股财报季前瞻：关注利润率", "ETF 定投的三个常见误区"}},
        {"/notice/", "香港交易所披露易", {"董事会会议召开日期", "须予披露的交易", "翌日披露报表", "股份购回"}},
        {"/report/", "科维研究", {"首次覆盖：给予买入评级", "业绩点评：收入符合预期", "行业周报：估值修复延续",
                                  "策略月报：关注盈利上修板块"}}};
    const Kind* kind = &kinds[0];
    for (const Kind& k : kinds) {
      if (QLatin1String(k.prefix) == QLatin1String(prefix)) kind = &k;
    }
    const QString headline = QString::fromUtf8(kind->headlines[qHash(id) % 4]);
    QString fields;
    for (const char* key : {"title", "time", "assetId"}) {
      if (!r.query.hasQueryItem(QLatin1String(key))) continue;
      fields += QStringLiteral("<p id=\"%1\">%2</p>")
                    .arg(QLatin1String(key), r.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).toHtmlEscaped());
    }
    const bool titled = r.query.hasQueryItem(QStringLiteral("title"));
    const QString page =
        QStringLiteral(
            "<!doctype html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
            "<style>body{font-family:sans-serif;margin:20px;color:#181818;font-size:15px;line-height:1.7}"
            "h1,#title{font-size:20px;font-weight:bold;line-height:1.4;margin:0 0 8px}"
            "#time,#assetId,.meta{color:#888;font-size:12px;margin:0 0 4px}</style></head><body>"
            "%2%3<p class=\"meta\">%4</p>"
            "<p>市场人士表示，近期资金面整体平稳，投资者关注即将公布的经济数据及主要公司的业绩指引。"
            "分析认为，估值处于历史区间中低位的板块仍具配置价值，但短期波动或将加大。</p>"
            "<p>从成交结构看，大市成交额较上一交易日有所增加，科技、金融板块成交居前；"
            "部分个股在消息面带动下表现活跃。</p>"
            "<p class=\"meta\">以上内容仅供参考，不构成任何投资建议。投资涉及风险，证券价格可升可跌。</p>"
            "</body></html>")
            .arg(headline.toHtmlEscaped(), titled ? QString() : QStringLiteral("<h1>%1</h1>").arg(headline.toHtmlEscaped()),
                 fields, QString::fromUtf8(kind->source).toHtmlEscaped());
    return HttpReply::raw(200, page.toUtf8(), "text/html;charset=UTF-8");
  }
  return std::nullopt;
}

}  // namespace qorvi::sim
