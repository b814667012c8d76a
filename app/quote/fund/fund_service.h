// Fund names and performance figures by asset id, one shared model per fund.
//
//   auto models = co_await FundService::shared().fetchFundModel({"HK0000447943.hkd"});
//   connect(models[0].get(), &FundModel::changed, this, ...);
#pragma once

#include "app/quote/fund/fund_cache.h"
#include "app/quote/fund/fund_request.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <vector>

namespace qorvi::quote {

using FundModels = std::vector<FundModelPtr>;

class FundService final {
public:
  inline static const QString kPerformancePath = QStringLiteral("/fundInfo/daily/performance");

  [[nodiscard]] static FundService& shared();
  explicit FundService(QString baseUrl);

  // The extension "Performance".
  // The same model objects as getFundMode, refreshed from the API where it
  // knows the fund; never fails.
  QCoro::Task<FundModels> fetchFundModel(QStringList assetIds);
  // The cached models, empty placeholders made (and cached) for unknown ids.
  [[nodiscard]] FundModels getFundMode(const QStringList& assetIds);
  [[nodiscard]] bool hasFundModel(const QString& assetId);

  [[nodiscard]] FundCacheManager& cache() { return _cache; }

private:
  FundRequestClient _client;
  FundCacheManager _cache;
};

}  // namespace qorvi::quote
