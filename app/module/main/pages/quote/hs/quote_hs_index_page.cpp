#include "app/module/main/pages/quote/hs/quote_hs_index_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/hk/market_index_list_container.h"
#include "app/module/main/pages/quote/hs/hs_overview_container.h"
#include "app/module/main/pages/quote/hs/quote_hs_category.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "async/spawn.h"

namespace qorvi::module::main {

namespace {

const QString kHSTabGroup = QStringLiteral("quote/hs");

}  // namespace

QCoro::Task<void> QuoteHSTabBar::refreshTab() {
  // Not awaited: the button spins its minimum time whatever the blocks take.
  async::spawn(providers::RefreshManager::shared().refreshByGroup(kHSTabGroup));
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("沪深")).report();
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::sh);
}

QuoteHSIndexPage::QuoteHSIndexPage(QuoteHSIndexViewModel& model, QWidget* parent)
    : QuoteMarketTabPage(spec(model), parent) {}

QuoteMarketTabSpec QuoteHSIndexPage::spec(QuoteHSIndexViewModel& model) {
  const auto categories = model.categories();
  return {
      .name = QStringLiteral("quoteHS"),
      .count = static_cast<int>(categories.size()),
      .labels =
          [categories](const QWidget* context) {
            QStringList out;
            for (core::QuoteHSCategory category : categories) out << hsTabName(category, context);
            return out;
          },
      .refresh = [] { return QuoteHSTabBar::refreshTab(); },
      .body = [categories](int index, QWidget* parent) -> QWidget* {
        return buildBody(categories.at(static_cast<std::size_t>(index)), parent);
      },
      .onController = [&model](ui::TabController* controller) { model.setController(controller); },
      .onChanged =
          [categories](int index) {
            const core::QuoteHSCategory category = categories.at(static_cast<std::size_t>(index));
            (void)config::statistic::QuoteEvents::clickQuoteHSTab(hsTabValueName(category)).report();
          },
      .makeBar = [](const QuoteMarketTabSpec& spec, ui::TabController* controller,
                    QWidget* parent) -> QuoteMarketTabBar* { return new QuoteHSTabBar(spec, controller, parent); },
  };
}

QWidget* QuoteHSIndexPage::buildBody(core::QuoteHSCategory category, QWidget* parent) {
  switch (category) {
    case core::QuoteHSCategory::overview:
      return new HSOverviewContainer(parent);
    case core::QuoteHSCategory::proportion:
      return new ProportionListPageContainer(core::MarketType::sh, kHSTabGroup, parent);
    default:
      return new MarketIndexListContainer(hsIndexSymbol(category), kHSTabGroup, parent);
  }
}

}  // namespace qorvi::module::main
