#include "app/module/main/pages/quote/proportion/proportion_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/module/main/pages/quote/proportion/proportion_show_all.h"
#include "app/module/main/pages/quote/proportion/proportion_view_model.h"
#include "app/module/utils/quotes/gainter_loser/gainter_loser.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/panel/title_panel.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

QString blockPanelTitle(int panel, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  return panel == 0 ? texts.marketTab_industry() : texts.marketTab_concept();
}

}  // namespace

ProportionPage::ProportionPage(ProportionViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("proportionBlock"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(ProportionPageStyle::kPanelGap);
  const QPointer<ProportionViewModel> vm(&model);
  const core::MarketType market = model.market();
  for (int i = 0; i < 2; ++i) {
    auto* map = new quotes::GainterLoser({.gainers = model.rising(i), .losers = model.falling(i)});
    auto* panel = new ui::TitlePanel({
        .title = blockPanelTitle(i, this),
        .trailingText = l10n::L10n::of(this).quotes_module_title_check_all(),
        .body = map,
        .showRefresh = true,
        .refreshOnHover = true,
        .onRefresh = [vm, market]() -> QCoro::Task<void> {
          if (!vm) co_return;
          QCoro::Task<void> run = vm->refresh();
          co_await std::move(run);
          proportion_refresh::reportBMP(market);
        },
        .onTrailing = [this, i] { showAll(i); },
    });
    panel->setObjectName(i == 0 ? QStringLiteral("industryBlockPanel") : QStringLiteral("conceptBlockPanel"));
    column->addWidget(panel, 1);
    _panels[static_cast<std::size_t>(i)] = panel;
    _maps[static_cast<std::size_t>(i)] = map;
  }
  l10n::L10nProvider::shared().listen(this, [this] { retitle(); });
}

void ProportionPage::retitle() {
  for (int i = 0; i < 2; ++i) {
    panel(i)->setTitle(blockPanelTitle(i, this));
    panel(i)->setTrailingText(l10n::L10n::of(this).quotes_module_title_check_all());
  }
}

void ProportionPage::rebuild(ProportionViewModel& model) {
  for (int i = 0; i < 2; ++i) map(i)->setLists(model.rising(i), model.falling(i));
}

void ProportionPage::showAll(int panel) {
  const core::MarketType market = _model.market();
  // The tab first: a list page made by the sub-tab's opening reads it at once.
  if (auto* controller = state::maybeRead<ProportionControllerViewModel>(this)) controller->setCurrentTabIndex(panel);
  (void)ProportionShowAll::openProportionTab(market, this);
  (void)config::statistic::QuoteEvents::clickShowAll(ProportionViewModel::showAllDescription(market)).report();
}

}  // namespace qorvi::module::main
