#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"

#include "app/module/utils/handicap/fund/fund_distribution.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/widget_status_controller.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::quotes {

FundFlowsViewModel::FundFlowsViewModel(QString symbol, core::MarketType market, clock::Clock& clock, QObject* parent)
    : view_model::ViewModelNotifier(parent),
      _symbol(std::move(symbol)),
      _market(market),
      _clock(clock),
      _statusController(std::make_shared<ui::WidgetStatusController>()) {
  // Asking the cache for a security it does not hold would make it known there.
  quote::CacheManager& cache = quote::CacheManager::shared();
  quote::CapitalDistributionModel cached(_symbol);
  if (cache.containsQuote(_symbol)) {
    if (auto held = cache.getCapitalDistribution(_symbol)) cached = *held;
  }
  _model = parseModel(cached);
}

FundFlowsViewModel::~FundFlowsViewModel() = default;

quote::CapitalDistributionModel FundFlowsViewModel::parseModel(const quote::CapitalDistributionModel& model) {
  return handicap::parseModel(model);
}

QCoro::Task<ui::WidgetStatus> FundFlowsViewModel::refreshData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<quote::CapitalDistributionModel>> request =
      quote::CapitalFetchHandler::getCapitalDistribution(_symbol);
  quote::QuoteResult<quote::CapitalDistributionModel> result = co_await std::move(request);
  if (!alive || isDisposed()) co_return ui::WidgetStatus::error;
  const bool ok = result.isSuccess();
  if (ok) {
    _model = std::move(result).success();
    // A first load that failed left the status view empty: data arriving
    // later must show, not wait for the panel to be built again.
    if (ui::StatusContainer* shown = _statusController->container();
        shown && shown->status() != ui::WidgetStatus::content && shown->status() != ui::WidgetStatus::initial) {
      _statusController->content();
    }
  }
  notifyListeners();
  co_return ok ? ui::WidgetStatus::content : ui::WidgetStatus::error;
}

void FundFlowsViewModel::setModel(quote::CapitalDistributionModel model) {
  _model = std::move(model);
  notifyListeners();
}

void FundFlowsViewModel::startTimer() {
  QPointer<FundFlowsViewModel> self(this);
  _timer = _clock.repeating(kReloadPeriod, [self] {
    if (self && !self->isDisposed()) async::spawn(self->refreshData());
  });
}

QString FundFlowsViewModel::getUnit(const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  if (handicap::distributionUnit(_model) == quote::MoneyUnitEnum::hundredMillion) {
    _model.unit = quote::MoneyUnitEnum::hundredMillion;
    return quote::MoneyUnit::str(quote::MoneyUnitEnum::hundredMillion, texts);
  }
  return quote::MoneyUnit::str(quote::MoneyUnitEnum::tenThousand, texts);
}

void FundFlowsViewModel::dispose() {
  _timer = clock::Timer();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::quotes
