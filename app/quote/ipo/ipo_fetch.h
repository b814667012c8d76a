// The IPO area's requests. The account paths go through the trading client
// and keep its defaults (error toast, session handling); the detail list
// through the broker client; the rest through the market-data adapters
// ("hk" and "ipo"). Nothing here retries. A reader that cannot take an
// answer fails the call with the client's parse failure.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/be_listed_item.h"
#include "app/quote/ipo/company_profile.h"
#include "app/quote/ipo/ipo_detail.h"
#include "app/quote/ipo/ipo_rank.h"
#include "app/quote/ipo/ipo_stock_base_info.h"
#include "app/quote/ipo/offering_details.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::quote::ipo {

inline constexpr const char* kIpoListPath = "/account/getIPOList/v1";
inline constexpr const char* kIpoBaseInfoPath = "/account/getIPOBaseInfo/v1";
inline constexpr const char* kIpoBaseInfoLoginPath = "/account/getIPOBaseInfoLogin/v1";
inline constexpr const char* kIpoDetailsPath = "/info/ipo/getIPODetails/v1";
inline constexpr const char* kStockBasicInfoPath = "/v4/stock/basic/info";
inline constexpr const char* kIpoRankPath = "/v3/rank/ipo";
inline constexpr const char* kBeListedPath = "/makeNew/getToBeListedList";
inline constexpr const char* kTableListPath = "/makeNew/getTableDataByStatus";
inline constexpr const char* kOfferingDetailPath = "/offeringDetails/getOfferingDetails";
inline constexpr const char* kCompanyProfilePath = "/offeringDetails/v1/getCompanyProfile";
inline constexpr const char* kNoticePath = "/noticeDownload/getNoticePath";
inline constexpr int kIpoPageSize = 20;

// An empty account number or session counts as none: the body names the
// account only when there is one, the trading header goes only with a session.

// {"accountNo"} (when given) → the IPOs open to the account.
[[nodiscard]] QCoro::Task<core::Result<IPOList, core::CError>> fetchIPOList(std::optional<QString> accountNo,
                                                                            std::optional<QString> tradeSession);

// One stock's IPO: the signed-in path only with both an account and its
// session, else the public one. {"stockCode", "accountNo" (when given)}.
[[nodiscard]] QCoro::Task<core::Result<IPOList, core::CError>> getIPOBaseInfo(std::optional<QString> accountNo,
                                                                              QString stockCode,
                                                                              std::optional<QString> tradeSession);

// {"codes": symbols} → the price summaries ("output"; empty when missing).
[[nodiscard]] QCoro::Task<core::Result<std::vector<IPODetail>, core::CError>> fetchIPODetailList(QStringList symbols);

// "hk" adapter, {"symbols"} → one record per element of the answer's list.
[[nodiscard]] QCoro::Task<QuoteResult<std::vector<IpoStockBaseInfo>>> fetchIpoBaseInfo(QStringList symbols);

// "hk" adapter: one page of the newly-listed ranking. {"pageNum",
// "pageSize", "sortField" ("" when unsorted), "sortType" (1 descending, else 0)}.
[[nodiscard]] QCoro::Task<QuoteResult<IpoRankList>> fetchIPORank(int pageNum, std::optional<QString> sortField = {},
                                                                 bool descending = false,
                                                                 int pageSize = kIpoPageSize);

// "ipo" adapter, no body: the stocks about to be listed.
[[nodiscard]] QCoro::Task<QuoteResult<std::vector<BeListedItem>>> fetchBeListed();

// "ipo" adapter: one page of listing applications of a status.
[[nodiscard]] QCoro::Task<QuoteResult<TableList>> fetchTableList(int pageNum, QString status);

// "ipo" adapter. `code` is the asset id as the page has it (not cut to the
// code part); `name` the stock's name, or "".
[[nodiscard]] QCoro::Task<QuoteResult<OfferingDetails>> fetchOfferingDetail(QString code, QString name);
[[nodiscard]] QCoro::Task<QuoteResult<CompanyProfileBean>> fetchCompanyProfile(QString code);
// The notice's download path; none when the answer names none.
[[nodiscard]] QCoro::Task<QuoteResult<std::optional<QString>>> fetchNoticeUrl(QString code);

}  // namespace qorvi::quote::ipo
