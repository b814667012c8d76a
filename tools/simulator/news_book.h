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
//   web: /static/general/news/<id>, /static/general/notice/<id>,
//       /static/general/report/ (under the general web address) - stand-in
//       pages titled "news", "notice" and "report" that print the path and
//       the query they were given.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::sim {

inline constexpr char kNewsPagePath[] = "/info/pageList";
inline constexpr char kReportDataPath[] = "/summary/ReportDataInfo/v1";
inline constexpr char kHkNoticePath[] = "/v3/notice/list";
inline constexpr char kNoticePath[] = "/v1/notice/list";
// Where the general web address points on the web service.
inline constexpr char kGeneralPagesPath[] = "/static/general";

inline constexpr int kNewsPerAsset = 60;
inline constexpr int kNoticesPerSymbol = 35;

// One-shot answers a test queues (Simulator::enqueue on the path).
enum class NewsScript {
  newsWithoutTitle,        // page 1 of 00700.hk with one entry lacking "title"
  totalPageAsText,         // page 1 of 00700.hk with "totalPage": "3"
  failedPage,              // a broker failure
  delayed,                 // page 1 of 00700.hk after 1.5 s
  noticeWithoutNextPage,   // page 1 of 00700.hk's announcements without "hasNextPage"
};

class NewsBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  static void install(const RouteAdder& add);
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
};

}  // namespace qorvi::sim
