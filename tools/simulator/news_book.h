// The news, announcements and research reports of a security as the
// simulated broker serves them (one book: later feeds extend these routes).
//   /info/pageList  (api) POST {"pageSize", "pageNo", "assetIdList": [id],
//       "typeList"} -> {"infoList": [...], "totalPage": 3}: 60 items per
//       asset id, 20 a page, newest first; ids alternate numeric and text,
//       pubTime spread from seconds ago to last year. An asset id with an
//       owner (80700.hk -> 00700.hk) gets the owner's news. shortNewsPage
//       scripts a book of 47 items that ends in a short page.
//   /summary/ReportDataInfo/v1  (api) POST {"symbol", "startDate", "endDate",
//       "pageNo", "pageSize"} -> {"data": {"data": [...], "totalPages": 2}}:
//       this year's reports; the last one has no reportDate.
//   /v3/notice/list (quoteHk), /v1/notice/list (quoteUs, quoteHs), in the
//       quote envelope: POST {"pageNum", "pageSize", "symbol"} ->
//       {"list", "hasNextPage", "nextPage"}: 35 announcements per symbol; one
//       title holds "&" and "?".
//   /info/pageList without "assetIdList" - the market feeds (news_book_feeds):
//       "marketList" ["hk"], ["us"] or ["hs"] with "typeList" 0-13: 500 items
//       over the last 30 days, "totalPage" 25; "typeList" [6] without markets:
//       the IPO news, 60 items. Headlines and summaries name listed
//       securities (0-5 in "assetIdList"); two items in five have a thumbnail
//       on the web service, one of which is missing (404).
//   /info/special/page {"pageSize", "pageNo"} - the columns, 60 items with
//       "releaseTime" and "description".
//   /info/twentyFourHour/list/v1 {"count", "cursor", "typeList"} - the 7x24
//       feed: 2,100 items every 20 minutes before the first request of the
//       process, then one a minute; HTML in <p>, <div> and <br> runs, a
//       <table> in one item of five; "cursor" the pubTime of the last item
//       given (null once nothing is left); the type filter honoured.
//   The watchlist feeds /info/favoriteAssetRelative/pageList and /noticeList
//       read the caller's watchlist: NewsFavoriteRoutes.
//   web: /static/general/news/<id>, /static/general/zhuanlan_detail/<id>,
//       /static/general/notice/<id>, /static/general/report/ (under the
//       general web address) - stand-in pages that print the path and the
//       query they were given (the notice page its title, time and security
//       one by one); /static/news/thumb/<n>.png the thumbnails;
//       /Research/HK-Research?catg=N and /research the research pages.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace qorvi::sim {

inline constexpr char kNewsPagePath[] = "/info/pageList";
inline constexpr char kReportDataPath[] = "/summary/ReportDataInfo/v1";
inline constexpr char kHkNoticePath[] = "/v3/notice/list";
inline constexpr char kNoticePath[] = "/v1/notice/list";
// Where the general web address points on the web service.
inline constexpr char kGeneralPagesPath[] = "/static/general";

inline constexpr char kZhuanLanPath[] = "/info/special/page";
inline constexpr char kAllDaysPath[] = "/info/twentyFourHour/list/v1";
inline constexpr char kFavoriteNewsPath[] = "/info/favoriteAssetRelative/pageList";
inline constexpr char kFavoriteNoticePath[] = "/info/favoriteAssetRelative/noticeList";
inline constexpr char kNewsThumbPath[] = "/static/news/thumb/";

inline constexpr int kNewsPerAsset = 60;
inline constexpr int kMarketNewsItems = 500;
inline constexpr int kIpoNewsItems = 60;
inline constexpr int kZhuanLanItems = 60;
inline constexpr int kAllDaysHistory = 2100;
inline constexpr int kNoticesPerSymbol = 35;

// One-shot answers a test queues (Simulator::enqueue on the path).
enum class NewsScript {
  newsWithoutTitle,        // page 1 of 00700.hk with one entry lacking "title"
  totalPageAsText,         // page 1 of 00700.hk with "totalPage": "3"
  failedPage,              // a broker failure
  delayed,                 // page 1 of 00700.hk after 1.5 s
  noticeWithoutNextPage,   // page 1 of 00700.hk's announcements without "hasNextPage"
  marketBadElement,        // page 1 of the Hong Kong feed, its fourth item without "title"
};

class NewsBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  // `webBase` names the web service (the thumbnails' host).
  static void install(const RouteAdder& add, std::function<QUrl()> webBase = {});
  // The stand-in pages of the web service; nothing for another path.
  [[nodiscard]] static std::optional<HttpReply> webPage(const RecordedRequest& r);

  // The owner of an asset id, else the id itself (lower case).
  [[nodiscard]] static QString ownerOf(const QString& assetId);
  // Page `pageNo` (from 1) of the news of an asset id, at `nowMs`.
  [[nodiscard]] static Json newsPage(const QString& assetId, int pageNo, qint64 nowMs, int total = kNewsPerAsset);
  // Page `pageNo` of 00700.hk's news cut at 47 items (20, 20, then a short page
  // of 7), for a test to queue page by page on kNewsPagePath.
  [[nodiscard]] static HttpReply shortNewsPage(int pageNo, qint64 nowMs);
  [[nodiscard]] static Json noticePage(const QString& symbol, int pageNum, int pageSize = 20);
  [[nodiscard]] static Json reportPage(const QString& symbol, int pageNo, int year);
  [[nodiscard]] static HttpReply scripted(NewsScript script, qint64 nowMs);

  // The feeds (news_book_feeds.cpp). `markets` null or a list of codes,
  // `types` null or a list of type codes; thumbnails on `webBase`.
  [[nodiscard]] static Json marketPage(const Json& markets, const Json& types, int pageNo, qint64 nowMs,
                                       const QUrl& webBase = {});
  [[nodiscard]] static Json zhuanLanPage(int pageNo, qint64 nowMs, const QUrl& webBase = {});
  // Up to `count` 7x24 items older than `cursor` (ms; null: the newest).
  [[nodiscard]] static Json allDaysPage(const Json& cursor, const Json& types, int count, qint64 nowMs);
  // The watchlist feeds of a user whose securities are `assetIds`.
  [[nodiscard]] static Json favoriteNewsPage(const QStringList& assetIds, const Json& types, int pageNo,
                                             qint64 nowMs, const QUrl& webBase = {});
  [[nodiscard]] static Json favoriteNoticePage(const QStringList& assetIds, int pageNo, qint64 nowMs);
  // A thumbnail picture; nullopt for a missing one.
  [[nodiscard]] static std::optional<QByteArray> thumbnail(const QString& name);
};

}  // namespace qorvi::sim
