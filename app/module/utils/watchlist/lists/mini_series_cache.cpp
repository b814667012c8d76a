#include "app/module/utils/watchlist/lists/mini_series_cache.h"

#include "app/quote/models/chart_models.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::watchlist {

std::shared_ptr<charts::MiniSeries> MiniSeriesCache::of(const quote::QuoteModel& model) {
  if (!model.timeSharing) return nullptr;
  auto& entry = _series[model.symbol];
  // A new series model (a reload) makes a new series; the same one keeps its picture.
  if (entry.first != model.timeSharing.get() || !entry.second) {
    auto series = std::make_shared<charts::MiniSeries>(*model.timeSharing);
    series->setPointCount(charts::MiniSeries::getPointCount(quote::QuoteModelCValue::market(model), false));
    entry = {model.timeSharing.get(), std::move(series)};
  }
  return entry.second;
}

}  // namespace qorvi::module::watchlist
