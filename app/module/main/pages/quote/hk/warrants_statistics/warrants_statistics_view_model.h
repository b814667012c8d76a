// The warrant statistics page's figures: the seven groups of
// "/v3/warrant/trade/statistics" (B, BE, BU, D, DC, DP, ALL). A model of an
// unknown group lands under ALL; groups an answer does not mention keep
// their figures. Listeners hear every fetch, failed or not.
#pragma once

#include "app/quote/models/warrant_models.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <array>
#include <optional>

namespace qorvi::module::main {

class WarrantsStatisticsViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  using Statistics = std::optional<quote::WarrantStatisticsModel>;

  explicit WarrantsStatisticsViewModel(QObject* parent = nullptr);

  QCoro::Task<void> refresh();

  [[nodiscard]] const Statistics& statistics(core::WarrantStatisticsType type) const {
    return _statistics[static_cast<std::size_t>(type)];
  }
  [[nodiscard]] const Statistics& statisticsAll() const { return statistics(core::WarrantStatisticsType::ALL); }
  [[nodiscard]] const Statistics& statisticsDc() const { return statistics(core::WarrantStatisticsType::DC); }
  [[nodiscard]] const Statistics& statisticsDp() const { return statistics(core::WarrantStatisticsType::DP); }
  [[nodiscard]] const Statistics& statisticsBu() const { return statistics(core::WarrantStatisticsType::BU); }
  [[nodiscard]] const Statistics& statisticsBe() const { return statistics(core::WarrantStatisticsType::BE); }

  // The long share (DC + BU) and the short share (DP + BE), in percent.
  [[nodiscard]] double longShare() const;
  [[nodiscard]] double shortShare() const;

private:
  QCoro::Task<void> fetchStatistic();

  std::array<Statistics, 7> _statistics{};
};

}  // namespace qorvi::module::main
