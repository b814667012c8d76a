// Money flow of one security and the Hong Kong warrant trading statistics;
// answered with the adapter's result.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/models/capital_models.h"
#include "app/quote/models/warrant_models.h"

#include <QCoro/QCoroTask>
#include <utility>
#include <vector>

namespace qorvi::quote {

namespace CapitalFetchHandler {
// Stored in the cache as the symbol's capital-flow list.
QCoro::Task<QuoteResult<std::vector<CapitalFlowModel>>> getCapitalFlow(QString symbol);
QCoro::Task<QuoteResult<std::vector<CapitalFlowModel>>> getCapitalFlowSixty(QString symbol);
// Becomes the symbol's cached capital distribution.
QCoro::Task<QuoteResult<CapitalDistributionModel>> getCapitalDistribution(QString symbol);
// (last page, rows).
QCoro::Task<QuoteResult<std::pair<bool, std::vector<WarrantRankBean>>>> getWarrantRank(int pageNum, int pageSize, QString sortField,
                                                                                       int sortType, WarrantStatisticsType group);
QCoro::Task<QuoteResult<std::vector<WarrantStatisticsModel>>> getWarrantStatistics();
}  // namespace CapitalFetchHandler

}  // namespace qorvi::quote
