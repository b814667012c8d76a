#include "app/module/main/pages/quote/hs/hs_market_overview_page.h"

#include "app/module/main/pages/quote/hs/hs_market_overview_view_model.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/panel/title_panel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qorvi::module::main {

HSMarketOverviewPage::HSMarketOverviewPage(HSMarketOverviewViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hsMarketOverviewPage"));
  _overview = new market::hsg::MarketOverview(model.store().marketStatistics.value(), true);
  _overview->setObjectName(QStringLiteral("hsMarketOverviewCard"));
  _panel = new ui::TitlePanel({.title = l10n::L10n::of(this).quotes_module_title_market_info(),
                               .body = _overview,
                               .showRefresh = true,
                               .refreshOnHover = true,
                               .onRefresh = [m = &_model]() -> QCoro::Task<void> { return m->refreshData(); }},
                              this);
  _panel->setObjectName(QStringLiteral("hsMarketOverviewPanel"));
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_panel);
}

void HSMarketOverviewPage::sync() {
  // The view model notifies for every part it loads; only the statistics show here.
  const auto& statistics = _model.store().marketStatistics.value();
  if (statistics == _overview->statistics()) return;
  _overview->setStatistics(statistics);
}

void HSMarketOverviewPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _panel->setTitle(l10n::L10n::of(this).quotes_module_title_market_info());
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::main
