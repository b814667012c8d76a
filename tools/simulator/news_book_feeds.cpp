// The generated feeds of the news book: market, IPO, column, 7x24 and
// watchlist news. Everything is a function of the item's position and the
// time asked, so two calls agree and a test can compute what it will get.
#include "simulator/news_book.h"

#include "clock/clock.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace qorvi::sim {

namespace {

struct Listed {
  const char* symbol;
  const char* name;
};

constexpr Listed kHk[] = {{"00700.hk", "腾讯控股"}, {"09988.hk", "阿里巴巴-W"}, {"03690.hk", "美团-W"},
                          {"00005.hk", "汇丰控股"}, {"02318.hk", "中国平安"},   {"01810.hk", "小米集团-W"},
                          {"00941.hk", "中国移动"}, {"01299.hk", "友邦保险"},   {"00388.hk", "香港交易所"}};
constexpr Listed kUs[] = {{"aapl.us", "苹果"},   {"msft.us", "微软"},   {"nvda.us", "英伟达"},
                          {"tsla.us", "特斯拉"}, {"amzn.us", "亚马逊"}, {"baba.us", "阿里巴巴"},
                          {"pdd.us", "拼多多"},  {"meta.us", "Meta"}};
constexpr Listed kHs[] = {{"600519.sh", "贵州茅台"}, {"000858.sz", "五粮液"},   {"601318.sh", "中国平安"},
                          {"300750.sz", "宁德时代"}, {"600036.sh", "招商银行"}, {"000333.sz", "美的集团"}};

constexpr const char* kMarketHeadlines[] = {
    "%1季度业绩超预期，管理层上调全年指引",     "%1获多家机构增持，%2同步走强",
    "%1宣布新一轮回购计划",                     "%1与%2达成战略合作，布局海外市场",
    "%1股价创年内新高，成交额显著放大",         "分析师：%1估值处于历史低位，维持“买入”评级",
    "%1发布新品，市场反应积极",                 "%1派发特别股息，股息率升至年内高位",
    "%1董事会换届，新任主席谈未来三年规划",     "资金流向：%1连续三日获主力净流入",
    "%1旗下业务分拆上市进入新阶段",             "%1公布月度经营数据，同比增长两成",
};
constexpr const char* kSummaries[] = {
    "公司表示，核心业务收入同比增长%3%，毛利率较上一季度改善，现金流保持充裕。",
    "市场人士认为，随着宏观环境企稳，板块估值有望修复，%1等龙头公司率先受益。",
    "据公告，本次计划涉及金额最多%3亿元，将于未来十二个月内分批执行。",
    "",
    "多家券商发布研报，认为%1的新业务将在明年贡献可观利润。",
};
constexpr const char* kSources[] = {"财华社", "智通财经", "格隆汇", "新浪财经", "华尔街见闻"};
constexpr const char* kIpoHeadlines[] = {
    "新股速递：%1今日起招股，每手入场费约%3千港元", "%1暗盘交易收涨，一手账面获利",
    "%1公布配售结果，公开发售超额认购%3倍",        "港股IPO周报：本周%3只新股上市",
};
constexpr const char* kColumns[] = {
    "盘前必读：美联储议息前夕，港股或延续震荡", "周末读报：科技股的估值逻辑正在改变",
    "投资笔记：高股息策略还能走多远",          "一图看懂：本周南向资金流向",
    "深度：新能源车产业链的下一个十年",        "策略会纪要：下半年配置思路",
};
constexpr const char* kFlashLeads[] = {
    "【快讯】恒生指数午后涨幅扩大，恒生科技指数涨超%3%。",
    "【数据】国家统计局：上月社会消费品零售总额同比增长%3%。",
    "【公告】%1公告，拟以每股%3港元配售新股。",
    "【美股】纳斯达克指数期货涨%3%，科技股盘前走高。",
    "【央行】人民银行今日开展%3亿元逆回购操作。",
    "【异动】%1盘中急涨%3%，成交明显放大。",
};
constexpr int kFlashTypes[] = {6, 0, 6, 1, 3, 6, 2, 0, 6, 4, 1, 6, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kMarketSpacingMs = 5160 * 1000;  // 500 items over 30 days

int intOf(const Json& body, const char* key, int fallback) {
  const auto it = body.find(key);
  return it != body.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool typeAllowed(const Json& types, int type) {
  if (!types.is_array()) return true;
  return std::any_of(types.begin(), types.end(), [type](const Json& t) { return t.is_number_integer() && t.get<int>() == type; });
}

template <std::size_t N>
const Listed& pick(const Listed (&list)[N], int i) {
  return list[static_cast<std::size_t>(i) % N];
}

QString fill(const char* pattern, const QString& a, const QString& b, int n) {
  return QString::fromUtf8(pattern).replace(QLatin1String("%1"), a).replace(QLatin1String("%2"), b).replace(
      QLatin1String("%3"), QString::number(n));
}

// Two thumbnails in five; the twelfth item's picture is missing.
QString thumbFor(const QUrl& webBase, int i) {
  if (webBase.isEmpty() || i % 5 >= 2) return {};
  QUrl url = webBase;
  url.setPath(QLatin1String(kNewsThumbPath) + (i == 11 ? QStringLiteral("missing.png") : QStringLiteral("%1.png").arg(i % 12)));
  return url.toString();
}

Json idsJson(const QStringList& ids) {
  Json out = Json::array();
  for (const QString& id : ids) out.push_back(id.toStdString());
  return out;
}

// A market item `i` (0 newest) among `list`: 0-5 securities named.
template <std::size_t N>
Json marketItem(const Listed (&list)[N], const char* market, int i, qint64 nowMs, const QUrl& webBase, int idBase) {
  const Listed& first = pick(list, i * 7 + 1);
  const Listed& second = pick(list, i * 3 + 2);
  QStringList ids;
  const int named = (i * 7) % 6;
  for (int k = 0; k < named; ++k) {
    const QString id = QString::fromLatin1(pick(list, i * 7 + 1 + k * 5).symbol);
    if (!ids.contains(id)) ids << id;
  }
  const QString name = QString::fromUtf8(first.name);
  Json item = Json::object();
  if (i % 2 == 0) {
    item["id"] = idBase + i;
  } else {
    item["id"] = QStringLiteral("%1-%2").arg(QLatin1String(market)).arg(idBase + i).toStdString();
  }
  item["market"] = market;
  item["type"] = i % 14;
  item["source"] = kSources[i % std::size(kSources)];
  item["pubTime"] = nowMs - 90 * 1000 - static_cast<qint64>(i) * kMarketSpacingMs;
  item["title"] = fill(kMarketHeadlines[i % std::size(kMarketHeadlines)], name, QString::fromUtf8(second.name), 3 + i % 9)
                      .toStdString();
  item["content"] = fill(kSummaries[i % std::size(kSummaries)], name, QString(), 8 + i % 30).toStdString();
  if (const QString thumb = thumbFor(webBase, i); !thumb.isEmpty()) item["imageUrl"] = thumb.toStdString();
  item["assetIdList"] = idsJson(ids);
  return item;
}

Json pageOf(const Json& all, int pageNo, int totalPage) {
  Json list = Json::array();
  const int first = (std::max(1, pageNo) - 1) * 20;
  for (int i = first; i < std::min<int>(first + 20, static_cast<int>(all.size())); ++i) list.push_back(all[i]);
  return Json{{"infoList", list}, {"totalPage", totalPage}};
}

// The first minute of this process's 7x24 feed: earlier items come every 20
// minutes, later ones every minute.
qint64 allDaysAnchor(qint64 nowMs) {
  static const qint64 anchor = nowMs / kMinute;
  return anchor;
}

QString flashHtml(qint64 minute, bool withTable) {
  const Listed& a = pick(kHk, static_cast<int>(minute % 97));
  const QString name = QString::fromUtf8(a.name);
  const int n = static_cast<int>(minute % 17) + 1;
  QString html = QStringLiteral("<p>") + fill(kFlashLeads[minute % std::size(kFlashLeads)], name, QString(), n) +
                 QStringLiteral("</p>");
  const int paragraphs = 1 + static_cast<int>(minute % 3);
  for (int k = 0; k < paragraphs; ++k) {
    html += QStringLiteral("<div>市场分析人士指出，%1近期走势受资金面与基本面共同影响，短线波动或加大，"
                           "投资者宜关注成交量变化及政策动向。<br>第%2点：关注后续公告。</div>")
                .arg(name)
                .arg(k + 1);
    if (k % 2 == 1) html += QStringLiteral("<br><br>");
  }
  if (withTable) {
    html += QStringLiteral("<table><tr><th>指标</th><th>本期</th><th>上期</th></tr>"
                           "<tr><td>收入（亿元）</td><td>%1</td><td>%2</td></tr>"
                           "<tr><td>净利润（亿元）</td><td>%3</td><td>%4</td></tr></table>")
                .arg(100 + n * 7)
                .arg(95 + n * 6)
                .arg(20 + n)
                .arg(18 + n);
  }
  return html;
}

}  // namespace

Json NewsBook::marketPage(const Json& markets, const Json& types, int pageNo, qint64 nowMs, const QUrl& webBase) {
  Json all = Json::array();
  const QString market = markets.is_array() && !markets.empty() ? json::qstr(markets.front()).toLower() : QString();
  if (market.isEmpty()) {
    // Without markets: the IPO news of both exchanges.
    for (int i = 0; i < kIpoNewsItems; ++i) {
      const bool us = i % 4 == 3;
      const Listed& l = us ? pick(kUs, i) : pick(kHk, i);
      Json item = Json::object();
      item["id"] = 880000 + i;
      item["market"] = us ? "us" : "hk";
      item["type"] = 6;
      item["source"] = kSources[i % std::size(kSources)];
      item["pubTime"] = nowMs - 300 * 1000 - static_cast<qint64>(i) * 12 * 3600 * 1000;
      item["title"] = fill(kIpoHeadlines[i % std::size(kIpoHeadlines)], QString::fromUtf8(l.name), QString(), 3 + i % 6)
                          .toStdString();
      item["content"] = "招股期、定价及上市日期以招股书为准，投资者请留意认购截止时间。";
      if (const QString thumb = thumbFor(webBase, i); !thumb.isEmpty()) item["imageUrl"] = thumb.toStdString();
      item["assetIdList"] = Json::array({l.symbol});
      if (typeAllowed(types, 6)) all.push_back(std::move(item));
    }
    return pageOf(all, pageNo, (kIpoNewsItems + 19) / 20);
  }
  for (int i = 0; i < kMarketNewsItems; ++i) {
    Json item = market == QLatin1String("us")   ? marketItem(kUs, "us", i, nowMs, webBase, 300000)
                : market == QLatin1String("hs") ? marketItem(kHs, "hs", i, nowMs, webBase, 500000)
                                                : marketItem(kHk, "hk", i, nowMs, webBase, 100000);
    if (typeAllowed(types, item["type"].get<int>())) all.push_back(std::move(item));
  }
  return pageOf(all, pageNo, 25);
}

Json NewsBook::zhuanLanPage(int pageNo, qint64 nowMs, const QUrl& webBase) {
  Json all = Json::array();
  for (int i = 0; i < kZhuanLanItems; ++i) {
    Json item = Json::object();
    item["id"] = 9100 + i;
    item["title"] = kColumns[i % std::size(kColumns)];
    item["description"] = "本期专栏梳理近期市场主线，结合资金面与估值，给出下阶段的关注方向。";
    item["source"] = "科维研究";
    item["releaseTime"] = nowMs - 3600 * 1000 - static_cast<qint64>(i) * 11 * 3600 * 1000;
    item["type"] = 0;
    if (const QString thumb = thumbFor(webBase, i); !thumb.isEmpty()) item["imageUrl"] = thumb.toStdString();
    item["assetIdList"] = Json::array({pick(kHk, i).symbol});
    all.push_back(std::move(item));
  }
  return pageOf(all, pageNo, (kZhuanLanItems + 19) / 20);
}

Json NewsBook::allDaysPage(const Json& cursor, const Json& types, int count, qint64 nowMs) {
  const qint64 anchor = allDaysAnchor(nowMs);
  const qint64 nowMinute = nowMs / kMinute;
  const qint64 before = cursor.is_number_integer() ? cursor.get<qint64>() : std::numeric_limits<qint64>::max();
  const int wanted = std::clamp(count, 1, 100);
  Json list = Json::array();
  qint64 last = 0;
  // Newest first: every minute since the anchor, then every 20 minutes.
  qint64 minute = std::max(nowMinute, anchor);
  for (int history = 0; history <= kAllDaysHistory && static_cast<int>(list.size()) < wanted;) {
    const qint64 pubTime = minute * kMinute + (minute % 50) * 1000;
    const int type = kFlashTypes[minute % std::size(kFlashTypes)];
    if (pubTime < before && pubTime <= nowMs && typeAllowed(types, type)) {
      list.push_back(Json{{"id", minute}, {"type", type}, {"pubTime", pubTime}, {"content", flashHtml(minute, (minute > anchor ? minute : minute / 20) % 5 == 0).toStdString()}});
      last = pubTime;
    }
    if (minute > anchor) {
      --minute;
    } else {
      minute -= 20;
      ++history;
    }
  }
  return Json{{"infoList", list}, {"cursor", list.empty() ? Json() : Json(last)}};
}

Json NewsBook::favoriteNewsPage(const QStringList& assetIds, const Json& types, int pageNo, qint64 nowMs,
                                const QUrl& webBase) {
  Json all = Json::array();
  if (!assetIds.isEmpty()) {
    for (int i = 0; i < 100; ++i) {
      const QString id = assetIds.at(i % assetIds.size());
      const QString name = id.section(u'.', 0, 0).toUpper();
      const int type = i % 14 == 1 ? 2 : i % 14;
      if (!typeAllowed(types, type)) continue;
      Json item = Json::object();
      item["id"] = QStringLiteral("fav-%1-%2").arg(id, QString::number(i)).toStdString();
      item["market"] = id.section(u'.', -1).toStdString();
      item["type"] = type;
      item["source"] = kSources[i % std::size(kSources)];
      item["pubTime"] = nowMs - 120 * 1000 - static_cast<qint64>(i) * 7 * 3600 * 1000;
      item["title"] = fill(kMarketHeadlines[i % std::size(kMarketHeadlines)], name, QStringLiteral("同业"), 2 + i % 7)
                          .toStdString();
      item["content"] = fill(kSummaries[i % std::size(kSummaries)], name, QString(), 5 + i % 20).toStdString();
      if (const QString thumb = thumbFor(webBase, i); !thumb.isEmpty()) item["imageUrl"] = thumb.toStdString();
      item["assetIdList"] = Json::array({id.toStdString()});
      all.push_back(std::move(item));
    }
  }
  return pageOf(all, pageNo, static_cast<int>((all.size() + 19) / 20));
}

Json NewsBook::favoriteNoticePage(const QStringList& assetIds, int pageNo, qint64 nowMs) {
  Json all = Json::array();
  if (!assetIds.isEmpty()) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
    for (int i = 0; i < 40; ++i) {
      const QString code = assetIds.at(i % assetIds.size());
      Json item = Json::object();
      item["noticeId"] = 770000 + i;
      // One announcement names no security.
      if (i != 7) item["stkCode"] = code.toStdString();
      if (i % 3 != 0) item["type"] = 1 + i % 3;
      item["noticeTime"] = now.addSecs(-600 - static_cast<qint64>(i) * 9 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
      const QString name = code.section(u'.', 0, 0).toUpper();
      item["noticeTitle"] = i == 2 ? QStringLiteral("%1：关于A&B#C事项?之公告").arg(name).toStdString()
                                   : QStringLiteral("%1：%2").arg(name, i % 2 == 0 ? QStringLiteral("董事会会议召开日期")
                                                                                    : QStringLiteral("截至本月底止股份发行人的证券变动月报表"))
                                         .toStdString();
      if (code.section(u'.', -1).compare(QLatin1String("us"), Qt::CaseInsensitive) == 0) {
        item["subTypeName"] = i % 2 == 0 ? "10-Q 季度报告" : "8-K 重大事件报告";
      }
      all.push_back(std::move(item));
    }
  }
  return pageOf(all, pageNo, static_cast<int>((all.size() + 19) / 20));
}

std::optional<QByteArray> NewsBook::thumbnail(const QString& name) {
  if (!name.endsWith(QLatin1String(".png"))) return std::nullopt;
  bool ok = false;
  const int n = name.chopped(4).toInt(&ok);
  if (!ok || n < 0 || n >= 12) return std::nullopt;
  QImage image(240, 144, QImage::Format_RGB32);
  const QColor base = QColor::fromHsv((n * 29) % 360, 90, 200);
  QPainter p(&image);
  QLinearGradient g(0, 0, 240, 144);
  g.setColorAt(0, base.lighter(130));
  g.setColorAt(1, base.darker(140));
  p.fillRect(image.rect(), g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  for (int k = 0; k < 5; ++k) p.drawRect(24 + k * 40, 110 - (k * 17 + n * 7) % 70, 24, 144);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace qorvi::sim
