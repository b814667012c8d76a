#include "app/module/main/pages/quote/us/us_market_index_container.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/components/kline_overview_container.h"
#include "app/module/main/pages/quote/components/kline_overview_frame.h"
#include "app/module/main/pages/quote/us/us_overview_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/quote_overview_style.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

USMarketIndexContainer::USMarketIndexContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("usMarketIndexContainer"));
  auto* builder = new view_model::ViewModelBuilder<USMarketIndexViewModel>({
      .create = [] { return std::make_shared<USMarketIndexViewModel>(); },
      .builder = [this, card = QPointer<QWidget>()](QWidget&, USMarketIndexViewModel&) mutable -> QWidget* {
        if (!card) card = buildCard();
        return card.data();
      },
      .reactive = false,
  });
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder,
      []() -> QCoro::Task<void> { co_await providers::RefreshManager::shared().refreshByGroup(kRefreshGroup); },
      QStringLiteral("quote/us"), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // A press anywhere on the card takes the keyboard from where it was.
  column->addWidget(new ui::FocusArea(_refresh));
}

USMarketIndexContainer::~USMarketIndexContainer() {
  // A non-reactive builder leaves the view model to its owner.
  _model->dispose();
}

QCoro::Task<void> USMarketIndexContainer::refreshCard() {
  co_await providers::RefreshManager::shared().refreshByGroup(kRefreshGroup);
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("美股大盘指数")).report();
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::us);
}

QWidget* USMarketIndexContainer::buildCard() {
  const theme::IndexPanelStyle st;
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  const int gap = static_cast<int>(st.cardGap);
  row->setContentsMargins(gap, gap, gap, gap);
  row->setSpacing(gap);
  for (const QString& symbol : kSymbols) {
    auto* card = new KLineOverviewContainer(symbol, OverviewType::etf, kRefreshGroup, st.mainlandChartHeight);
    row->addWidget(new KLineOverviewFrame(card), 1, Qt::AlignTop);
  }
  _panel = new ui::TitlePanel({
      .title = l10n::L10n::of(this).quotes_module_title_market_index(),
      .body = body,
      .showRefresh = true,
      .refreshOnHover = true,
      .onRefresh = [] { return refreshCard(); },
  });
  _panel->setObjectName(QStringLiteral("usMarketIndexPanel"));
  return _panel;
}

std::vector<KLineOverviewContainer*> USMarketIndexContainer::cards() const {
  std::vector<KLineOverviewContainer*> out;
  if (!_panel) return out;
  for (auto* frame : _panel->findChildren<KLineOverviewFrame*>()) {
    if (auto* card = qobject_cast<KLineOverviewContainer*>(frame->card())) out.push_back(card);
  }
  return out;
}

}  // namespace qorvi::module::main
