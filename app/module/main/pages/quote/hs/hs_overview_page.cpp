#include "app/module/main/pages/quote/hs/hs_overview_page.h"

#include "app/module/main/pages/quote/components/hs_market_index_container.h"
#include "app/module/main/pages/quote/components/over_view_layout_calculate.h"
#include "app/module/main/pages/quote/components/overview_scroll_frame.h"
#include "app/module/main/pages/quote/hs/hs_gt_rank_page.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_container.h"
#include "app/module/main/pages/quote/hs/hs_money_flow_container.h"
#include "app/module/main/pages/quote/hs/hs_overview_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_container.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/quote_hs_style.h"

#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main {

namespace {

const QString kOverviewGroup = QStringLiteral("quote/hs");

const theme::HSOverviewStyle& hsOverviewStyle() {
  static const theme::HSOverviewStyle s;
  return s;
}

}  // namespace

HSOverviewPlacement HSOverviewPlacement::of(QSize available) {
  const theme::HSOverviewStyle& s = hsOverviewStyle();
  const int width = OverviewScrollFrame::boardWidth(available.width());
  const QSizeF size = OverViewLayoutCalculate::calculateMarketIndexSize(available.width(), available.height());
  const int left = static_cast<int>(std::lround(size.width()));
  const int top = static_cast<int>(std::lround(size.height()));
  const int gap = s.gap;
  const int rightX = gap + left + gap;
  const int rightWidth = std::max(0, width - rightX - gap);
  const int bottomY = gap + top + gap;
  const int bottomHeight = std::max(0, available.height() - bottomY - gap);
  const int rankWidth = std::min(s.rankBlockWidth, left);
  const int flowX = gap + rankWidth + gap;
  HSOverviewPlacement out;
  out.marketIndex = QRect(gap, gap, left, top);
  out.rank = QRect(gap, bottomY, rankWidth, bottomHeight);
  out.moneyFlow = QRect(flowX, bottomY, std::max(0, gap + left - flowX), bottomHeight);
  out.statistics = QRect(rightX, gap, rightWidth, top);
  out.proportion = QRect(rightX, bottomY, rightWidth, bottomHeight);
  return out;
}

HSOverviewPage::HSOverviewPage(HSOverviewViewModel& model, QWidget* parent) : QWidget(parent) {
  (void)model;
  setObjectName(QStringLiteral("hsOverviewPage"));
  _frame = new OverviewScrollFrame(core::MarketType::sh, QStringLiteral("hs"), this);
  QWidget* board = _frame->board();
  _marketIndex = new HSMarketIndexContainer(board);
  // The rank block's lists refresh under their own group; the tab's refresh
  // reaches them through this one.
  _rank = new ui::RefreshContainer(
      new HSGTRankPage(),
      []() -> QCoro::Task<void> {
        co_await providers::RefreshManager::shared().refreshByGroup(QStringLiteral("quote/hs/rank"));
      },
      kOverviewGroup, board);
  _rank->setObjectName(QStringLiteral("hsOverviewRank"));
  _moneyFlow = new HSMoneyFlowContainer(board);
  _statistics = new HSMarketOverviewContainer(board);
  _proportion = new ProportionContainer(core::MarketType::sh, kOverviewGroup, board);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_frame);
  _frame->setPlace([this](QSize available) { place(available); });
}

void HSOverviewPage::place(QSize available) {
  const HSOverviewPlacement at = HSOverviewPlacement::of(available);
  _marketIndex->setGeometry(at.marketIndex);
  _rank->setGeometry(at.rank);
  _moneyFlow->setGeometry(at.moneyFlow);
  _statistics->setGeometry(at.statistics);
  _proportion->setGeometry(at.proportion);
}

}  // namespace qorvi::module::main
