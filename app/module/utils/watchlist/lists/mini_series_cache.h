// The intraday mini series of the securities a list shows, one per security,
// kept while its quote model holds the same series model: a row built again
// on a push reuses the series and the picture it keeps.
#pragma once

#include "app/module/utils/charts/mini_chart/mini_series.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>

namespace qorvi::quote {
class QuoteModel;
struct MiniTimeSharingModel;
}  // namespace qorvi::quote

namespace qorvi::module::watchlist {

class MiniSeriesCache final {
public:
  // The series of `model`; none while it has no series model.
  [[nodiscard]] std::shared_ptr<charts::MiniSeries> of(const quote::QuoteModel& model);

private:
  QHash<QString, std::pair<const quote::MiniTimeSharingModel*, std::shared_ptr<charts::MiniSeries>>> _series;
};

}  // namespace qorvi::module::watchlist
