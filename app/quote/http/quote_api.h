// The market-data HTTP paths that every market serves, each in the variant of
// the market's API: Hong Kong under "/v3" ("/v4" for basic information), the
// mainland and the US under "/v1". Paths of one market only stay next to the
// request that uses them.
#pragma once

#include "app/quote/data/quote_enums.h"

#include <QString>

namespace qorvi::quote {

class QuoteAPI final {
public:
  QuoteAPI() = delete;

  // An unknown market logs an error and gives "".
  [[nodiscard]] static QString getStockQuotePath(MarketType market);
  [[nodiscard]] static QString getExtendQuotePath(MarketType market);
  [[nodiscard]] static QString getIndexQuotePath(MarketType market);
  [[nodiscard]] static QString getSecurityStatictPath(MarketType market);
  [[nodiscard]] static QString getPlateRankPath(MarketType market);
  [[nodiscard]] static QString getKlinePath(MarketType market);
  [[nodiscard]] static QString getTimeSharingPath(MarketType market);
  [[nodiscard]] static QString getMiniTimeSharPath(MarketType market);
  [[nodiscard]] static QString getIndexConstituentPath(MarketType market);
  [[nodiscard]] static QString getCapitalFlowPath(MarketType market);
  [[nodiscard]] static QString getCapitalFlow60Path(MarketType market);
  [[nodiscard]] static QString getcCpitalDistributionPath(MarketType market);
  [[nodiscard]] static QString getTradeListPath(MarketType market);
  [[nodiscard]] static QString getOrderListPath(MarketType market);

private:
  [[nodiscard]] static QString _pathSelector(MarketType market, const char* hk, const char* hs, const char* us);
};

}  // namespace qorvi::quote
