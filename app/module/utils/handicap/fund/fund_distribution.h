// The capital distribution panel of the order-book tab: today's money into
// and out of one security by order size, as a ring with the net flow in its
// middle and as paired bars with the totals, under a title that names the
// unit ("资金分布（单位:亿元）"). It shows the cached record at once (small
// stray values zeroed), loads the record and polls it every minute until it
// is destroyed. Only the first load decides whether later polls show the
// loading state.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/quote/models/capital_models.h"

#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::handicap {

using finance::LoadStatus;

class FundInOutflow;
class FundPieChart;
class FundDistributionBody;

// The cached record as first shown: every number above 0 and below 100 is
// taken as 0 (a stale placeholder, not an amount); others stay.
[[nodiscard]] quote::CapitalDistributionModel parseModel(const quote::CapitalDistributionModel& model);

// The unit the record is shown in: `hundredMillion` when the larger of its
// absolute inflow and outflow totals is at least 10^8, else `tenThousand`.
[[nodiscard]] quote::MoneyUnitEnum distributionUnit(const quote::CapitalDistributionModel& model);

class FundDistribution final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  // `clock` drives the minute polls; nullptr: the process-wide clock.
  explicit FundDistribution(QString symbol, QWidget* parent = nullptr, clock::Clock* clock = nullptr);
  ~FundDistribution() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  // The loadable child's reload: runs _loadData.
  QCoro::Task<bool> loadData() override;

  [[nodiscard]] const quote::CapitalDistributionModel& model() const { return _model; }
  [[nodiscard]] LoadStatus loadStatus() const { return _loadStatus; }
  // None until the first load finished, then its result.
  [[nodiscard]] std::optional<bool> isInitSuccess() const { return _isInitSuccess; }
  [[nodiscard]] bool isPolling() const { return _pollingTimer.active(); }
  // "资金分布（单位:万元）"; also sets the record's unit to `hundredMillion` when chosen.
  [[nodiscard]] QString titleText() const;
  // "更新时间: 2024-03-08 10:31:00", "更新时间: --" without a time.
  [[nodiscard]] QString updateText() const;
  [[nodiscard]] finance::LoadStatusView* statusView() const { return _statusView; }
  [[nodiscard]] FundPieChart* pieChart() const;
  [[nodiscard]] FundInOutflow* inOutflow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QCoro::Task<bool> _loadData();
  void setModel(quote::CapitalDistributionModel model);
  void setLoadStatus(LoadStatus status);

  QString _symbol;
  quote::CapitalDistributionModel _model;
  LoadStatus _loadStatus = LoadStatus::loading;
  std::optional<bool> _isInitSuccess;
  // Loads may overlap (a slow answer and the next poll): only the newest applies.
  std::uint64_t _loadGeneration = 0;
  FundDistributionBody* _body = nullptr;
  finance::LoadStatusView* _statusView = nullptr;
  clock::Timer _pollingTimer;
};

}  // namespace qorvi::module::handicap
