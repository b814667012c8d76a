#include "app/module/main/pages/quote/us/us_overview_container.h"

#include "app/module/main/pages/quote/components/overview_scroll_frame.h"
#include "app/module/main/pages/quote/hk/market_over_view_container.h"
#include "app/module/main/pages/quote/hs/hs_overview_page.h"
#include "app/module/main/pages/quote/proportion/proportion_container.h"
#include "app/module/main/pages/quote/us/hot_rank_container.h"
#include "app/module/main/pages/quote/us/us_market_index_container.h"
#include "app/module/main/pages/quote/us/us_overview_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kOverviewGroup = QStringLiteral("quote/us");

}  // namespace

USOverviewPlacement USOverviewPlacement::of(QSize available) {
  // The mainland grid, with the hot-ranking card across the whole left column.
  const HSOverviewPlacement grid = HSOverviewPlacement::of(available);
  return {.marketIndex = grid.marketIndex,
          .marketOverview = grid.statistics,
          .hotRank = QRect(grid.marketIndex.left(), grid.rank.top(), grid.marketIndex.width(), grid.rank.height()),
          .proportion = grid.proportion};
}

USOverviewPage::USOverviewPage(USOverviewViewModel& model, QWidget* parent) : QWidget(parent) {
  (void)model;
  setObjectName(QStringLiteral("usOverviewPage"));
  _frame = new OverviewScrollFrame(core::MarketType::us, QStringLiteral("us"), this);
  QWidget* board = _frame->board();
  _marketIndex = new USMarketIndexContainer(board);
  _marketOverview = new MarketOverViewContainer(core::MarketType::us, kOverviewGroup, board);
  _hotRank = new HotRankContainer(board);
  _proportion = new ProportionContainer(core::MarketType::us, kOverviewGroup, board);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_frame);
  _frame->setPlace([this](QSize available) { place(available); });
}

void USOverviewPage::place(QSize available) {
  const USOverviewPlacement at = USOverviewPlacement::of(available);
  _marketIndex->setGeometry(at.marketIndex);
  _marketOverview->setGeometry(at.marketOverview);
  _hotRank->setGeometry(at.hotRank);
  _proportion->setGeometry(at.proportion);
}

USOverviewContainer::USOverviewContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("usOverviewContainer"));
  auto* builder = new view_model::ViewModelBuilder<USOverviewViewModel>(
      {.create =
           [] {
             auto model = std::make_shared<USOverviewViewModel>();
             async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::us));
             return model;
           },
       .builder = [page = QPointer<USOverviewPage>()](QWidget& context, USOverviewViewModel& m) mutable -> QWidget* {
         if (!page) page = new USOverviewPage(m, &context);
         return page.data();
       },
       .reactive = false});
  _model = &builder->model();
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(builder);
}

USOverviewContainer::~USOverviewContainer() {
  // A non-reactive builder leaves the view model to its owner.
  _model->dispose();
}

USOverviewPage* USOverviewContainer::page() const { return findChild<USOverviewPage*>(); }

}  // namespace qorvi::module::main
