#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/hk/quote_hk_category.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"

namespace qorvi::module::main {

QCoro::Task<void> QuoteHKTabBar::refreshTab() {
  co_await providers::RefreshManager::shared().refreshByGroup(QStringLiteral("quote/hk"));
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("港股")).report();
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::hk);
}

QuoteHKIndexPage::QuoteHKIndexPage(QuoteHKIndexViewModel& model, QWidget* parent)
    : QuoteHKIndexPage(model, {.isBMP = providers::PermissionManager::shared().isBMP(core::MarketType::hk)}, parent) {}

QuoteHKIndexPage::QuoteHKIndexPage(QuoteHKIndexViewModel& model, QuoteHKBodyContext context, QWidget* parent)
    : QuoteMarketTabPage(spec(model, context), parent), _context(context) {}

QuoteMarketTabSpec QuoteHKIndexPage::spec(QuoteHKIndexViewModel& model, QuoteHKBodyContext context) {
  const auto categories = model.categories();
  return {
      .name = QStringLiteral("quoteHK"),
      .count = static_cast<int>(categories.size()),
      .labels =
          [categories](const QWidget* context) {
            QStringList out;
            for (core::QuoteHKCategory category : categories) out << hkTabName(category, context);
            return out;
          },
      .refresh = [] { return QuoteHKTabBar::refreshTab(); },
      .body = [categories, context](int index, QWidget* parent) -> QWidget* {
        return QuoteHKBodies::build(categories.at(static_cast<std::size_t>(index)), context, parent);
      },
      .onController = [&model](ui::TabController* controller) { model.setTabController(controller); },
      .onChanged =
          [categories](int index) {
            const core::QuoteHKCategory category = categories.at(static_cast<std::size_t>(index));
            (void)config::statistic::QuoteEvents::clickQuoteHKTab(hkTabValueName(category)).report();
          },
      .makeBar = [](const QuoteMarketTabSpec& spec, ui::TabController* controller,
                    QWidget* parent) -> QuoteMarketTabBar* { return new QuoteHKTabBar(spec, controller, parent); },
  };
}

}  // namespace qorvi::module::main
