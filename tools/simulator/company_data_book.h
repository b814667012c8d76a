// The broker's company data as the simulator serves it, on any service:
//   /finance/income/v1, /finance/balance/v1, /finance/cash/v1
//       POST {"symbol", "startDate", "endDate"} (dates "yyyy-M-d" or
//       "yyyy-MM-dd"; an unreadable one is a failure with a message) ->
//       {"data": [record, ...]}, the reports inside the range, newest first.
//   /summary/comInfo/v1, /summary/holdersEquity/v1, /summary/caDividends/v1,
//   /summary/caRepurchase/v1, /summary/caSplits/v1, /summary/basic/v1
//       POST {"symbol"} -> {"data": ...}
//   /summary/bond/basic  POST {"assetId"} -> the bond's object
//   /reference/basicSymbol/v1  POST {"symbol"} -> [{"symbol", "subIndustryClassificationcode"}]
//   /finance/keyIndicator/v1  POST {"symbol", "startDate", "endDate"} ->
//       {"data": [...]}: the eight indicators and their year-on-year changes
//       for "F", "I", "Q1" and "Q3" reports of 2018-2024, newest first, each
//       carrying the symbol as asked
//   /finance/segment/v1  POST {"symbol", ...} -> {"data": [...]}: business
//       ("B") and region ("G") segments of "F" and "I" reports of 2020-2024,
//       shares summing to 100; the oldest annual report is dated the next
//       March and holds one loss-making line; one "Q" report comes first
// The industry indexes "HY<code>.HK" are answered by the Hong Kong
// "/v3/index/quote" route with a name and a change rate.
//
// Statements: ten years (2015-2024) of reports per company, "F", "I", "Q1"
// and "Q3" each year (cover months 12, 6, 3, 9): 40 records. Each record holds
// exactly the keys of its layout (Hong Kong general "0", bank "1", insurer
// "2"; mainland; US), every amount a real with cents; year-on-year figures
// are computed from the same period a year earlier.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::sim {

inline constexpr char kIncomePath[] = "/finance/income/v1";
inline constexpr char kBalancePath[] = "/finance/balance/v1";
inline constexpr char kCashPath[] = "/finance/cash/v1";
inline constexpr char kComInfoPath[] = "/summary/comInfo/v1";
inline constexpr char kHoldersPath[] = "/summary/holdersEquity/v1";
inline constexpr char kDividendsPath[] = "/summary/caDividends/v1";
inline constexpr char kRepurchasePath[] = "/summary/caRepurchase/v1";
inline constexpr char kSplitsPath[] = "/summary/caSplits/v1";
inline constexpr char kSummaryBasicPath[] = "/summary/basic/v1";
inline constexpr char kBondBasicPath[] = "/summary/bond/basic";
inline constexpr char kBasicSymbolPath[] = "/reference/basicSymbol/v1";
inline constexpr char kKeyIndicatorPath[] = "/finance/keyIndicator/v1";
inline constexpr char kSegmentPath[] = "/finance/segment/v1";

// The listed bond of the book.
inline constexpr char kBookBondAssetId[] = "BD0000001";

enum class Statement { income, balance, cash };

// One-shot answers a test queues for a statement path (Simulator::enqueue).
enum class StatementScript {
  integerAmount,      // the newest record has one amount written as an integer literal
  stringAmount,       // ... one amount written as a string
  missingReportDate,  // ... no reportDate
  emptyList,          // {"data": []}
  brokerFailure,      // code "500" with a message
  delayed,            // the normal answer after 1.5 s
  notJson,            // a body that is not JSON
};

// One-shot answers for the summary paths.
enum class SummaryScript {
  arrayResult,   // "result" is an array
  emptyData,     // {"data": []}
  boardCode7,    // a bond whose boardCode is 7
  badMaturity,   // a warrant whose derivativesMaturityDate is "--"
};

class CompanyDataBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  void install(const RouteAdder& add) const;
  // The key-indicator and segment routes (company_finance_book.cpp).
  static void installFinance(const RouteAdder& add);

  // Every report of the symbol, newest first (empty for a company outside the book).
  [[nodiscard]] static Json statements(Statement statement, const QString& symbol);
  [[nodiscard]] static HttpReply scripted(Statement statement, StatementScript script, const QString& symbol);
  [[nodiscard]] static HttpReply scripted(SummaryScript script);

  [[nodiscard]] static Json companyInfo(const QString& symbol);
  [[nodiscard]] static Json holders(const QString& symbol);
  [[nodiscard]] static Json dividends(const QString& symbol);
  [[nodiscard]] static Json repurchases(const QString& symbol);
  [[nodiscard]] static Json splits(const QString& symbol);
  [[nodiscard]] static Json basicInfo(const QString& symbol);
  [[nodiscard]] static Json bond(const QString& assetId);
  [[nodiscard]] static Json basicSymbol(const QString& symbol);
  [[nodiscard]] static Json keyIndicators(const QString& symbol);
  [[nodiscard]] static Json segments(const QString& symbol);

  // The snapshot of an industry index ("HY<code>.HK"); nothing for another symbol.
  [[nodiscard]] static std::optional<Json> industryIndexSnapshot(const QString& symbol);
};

}  // namespace qorvi::sim
