// The IPO area's requests. The account paths go through the trading client
// and keep its defaults (error toast, session handling); the detail list
// through the broker client; the rest through the market-data adapters
// ("hk" and "ipo"). Nothing here retries. A reader that cannot take an
// answer fails the call with the client's parse failure.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/ipo_detail.h"
#include "app/quote/ipo/ipo_stock_base_info.h"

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

}  // namespace qorvi::quote::ipo
