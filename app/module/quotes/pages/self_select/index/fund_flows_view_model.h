// The fund-flows panel's data: the security's capital distribution, first
// the cached record (small stray values zeroed), then reloaded on open and
// every minute while the panel exists. The status view's controller is made
// here so that a reload can show the content once it has any.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/quote/models/capital_models.h"
#include "app/widgets/status/widget_status.h"
#include "app_core/view_model/view_model_notifier.h"

#include "clock/clock.h"
#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class QWidget;

namespace qorvi::ui {
class WidgetStatusController;
}

namespace qorvi::module::quotes {

class FundFlowsViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr std::chrono::seconds kReloadPeriod{60};

  FundFlowsViewModel(QString symbol, core::MarketType market, clock::Clock& clock = clock::defaultClock(),
                     QObject* parent = nullptr);
  ~FundFlowsViewModel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] const quote::CapitalDistributionModel& model() const { return _model; }
  [[nodiscard]] const std::shared_ptr<ui::WidgetStatusController>& statusController() const {
    return _statusController;
  }
  [[nodiscard]] bool isTimerActive() const { return _timer.active(); }

  // Loads the record: content on success (the answer replaces the model),
  // error on failure (the model stays). Listeners are told either way.
  QCoro::Task<ui::WidgetStatus> refreshData();
  void startTimer();
  // An answered record on show: the widgets rebuild from it.
  void setModel(quote::CapitalDistributionModel model);
  // The record with every number in (0, 100) taken as 0; unit reset.
  [[nodiscard]] static quote::CapitalDistributionModel parseModel(const quote::CapitalDistributionModel& model);
  // "亿" (and the model switched to hundred millions) when the larger absolute
  // total reaches 10^8, else "万".
  [[nodiscard]] QString getUnit(const QWidget* context);
  // Stops the reloads, then the notifications.
  void dispose();

private:
  QString _symbol;
  core::MarketType _market;
  clock::Clock& _clock;
  quote::CapitalDistributionModel _model;
  std::shared_ptr<ui::WidgetStatusController> _statusController;
  clock::Timer _timer;
};

}  // namespace qorvi::module::quotes
