#include "app/module/main/pages/quote/us/hot_rank_container.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/us/quote_us_category.h"
#include "app/module/main/pages/quote/us/quote_us_index_view_model.h"
#include "app/module/main/pages/quote/us/us_overview_view_model.h"
#include "app/module/main/pages/quote/us/us_rank_containers.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kHotRankGroup = QStringLiteral("quote/us/rank");

RankBlockSpec hotRankSpec() {
  return {.name = QStringLiteral("usHotRank"),
          .titles =
              [](const QWidget* context) {
                const l10n::L10n texts = l10n::L10n::of(context);
                // "ETF" in every language.
                return QStringList{texts.marketTab_cn_concept_stock(), texts.marketTab_market_before(),
                                   texts.marketTab_market_ing(), texts.marketTab_market_after(),
                                   QStringLiteral("ETF")};
              },
          .refresh = [] { return HotRankContainer::refreshCard(); },
          .count = HotRankContainer::kTabCount,
          .initialIndex = HotRankContainer::kInitialTab};
}

}  // namespace

HotRankContainer::HotRankContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("usHotRankContainer"));
  auto* builder = new view_model::ViewModelBuilder<HotRankViewModel>({
      .create = [] { return std::make_shared<HotRankViewModel>(); },
      .builder = [page = QPointer<HKRankPage>()](QWidget& context, HotRankViewModel&) mutable -> QWidget* {
        if (!page) {
          page = new HKRankPage(
              hotRankSpec(),
              [&context](int tab) {
                const core::QuoteUSCategory category = showAllCategory(tab);
                QuoteUSIndexViewModel::switchFrom(&context, category);
                (void)config::statistic::QuoteEvents::clickShowAll(usTabValueName(category)).report();
              },
              &HotRankContainer::buildList, &context);
        }
        return page.data();
      },
  });
  _model = &builder->model();
  // The cards' tables refresh under their own group; the tab's refresh reaches them through this one.
  _refresh = new ui::RefreshContainer(
      builder,
      []() -> QCoro::Task<void> { co_await providers::RefreshManager::shared().refreshByGroup(kHotRankGroup); },
      QStringLiteral("quote/us"), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // A press anywhere on the card takes the keyboard from where it was.
  column->addWidget(new ui::FocusArea(_refresh));
}

HotRankContainer::~HotRankContainer() = default;

HKRankPage* HotRankContainer::page() const { return findChild<HKRankPage*>(); }

core::QuoteUSCategory HotRankContainer::showAllCategory(int tab) {
  switch (tab) {
    case 0:
      return core::QuoteUSCategory::cnGeneralStocks;
    case 4:
      return core::QuoteUSCategory::etf;
    default:
      return core::QuoteUSCategory::allUsMiddleQuotes;
  }
}

QWidget* HotRankContainer::buildList(int tab, QWidget* parent) {
  switch (tab) {
    case 0:
      return new ZGGWidgetContainer(false, parent);
    case 1:
      return new USMarketRankContainer(false, quote::USTradePhaseType::preMarket, parent);
    case 3:
      return new USMarketRankContainer(false, quote::USTradePhaseType::afterMarket, parent);
    case 4:
      return new ETFWidgetContainer(false, parent);
    default:
      return new USMarketRankContainer(false, quote::USTradePhaseType::middleMarket, parent);
  }
}

QCoro::Task<void> HotRankContainer::refreshCard() {
  co_await providers::RefreshManager::shared().refreshByGroup(kHotRankGroup);
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::us);
}

}  // namespace qorvi::module::main
