#include "app/module/main/pages/quote/hk/hk_overview_page.h"

#include "app/module/main/pages/quote/components/over_view_layout_calculate.h"
#include "app/module/main/pages/quote/components/overview_scroll_frame.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_container.h"
#include "app/module/main/pages/quote/hk/hk_market_index_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_view_model.h"
#include "app/module/main/pages/quote/hk/hk_rank_container.h"
#include "app/module/main/pages/quote/hk/market_over_view_container.h"
#include "app/module/main/pages/quote/proportion/proportion_container.h"
#include "app_theme/quote_hk_style.h"

#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main {

namespace {

const QString kOverviewGroup = QStringLiteral("quote/hk");

const theme::HKOverviewStyle& hkOverviewStyle() {
  static const theme::HKOverviewStyle s;
  return s;
}

// The market-index block's width and the top row's height, whole pixels.
QSize hkMarketIndexSize(QSize available) {
  const QSizeF size = OverViewLayoutCalculate::calculateMarketIndexSize(available.width(), available.height());
  return {static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height()))};
}

}  // namespace

int HKOverviewPlacement::boardWidth(int availableWidth) { return OverviewScrollFrame::boardWidth(availableWidth); }

HKOverviewPlacement HKOverviewPlacement::of(QSize available) {
  const theme::HKOverviewStyle& s = hkOverviewStyle();
  const int width = boardWidth(available.width());
  const QSize index = hkMarketIndexSize(available);
  const int gap = s.gap;
  const int rightX = gap + index.width() + gap;
  const int rightWidth = std::max(0, width - rightX - gap);
  const int bottomY = gap + index.height() + gap;
  const int bottomHeight = std::max(0, available.height() - bottomY - gap);
  HKOverviewPlacement out;
  out.marketIndex = QRect(gap, gap, index.width(), index.height());
  out.ipoCenter = QRect(rightX, gap, rightWidth, s.ipoBlockHeight);
  const int overviewY = gap + s.ipoBlockHeight + gap;
  out.marketOverview = QRect(rightX, overviewY, rightWidth, std::max(0, gap + index.height() - overviewY));
  out.rank = QRect(gap, bottomY, index.width(), bottomHeight);
  out.proportion = QRect(rightX, bottomY, rightWidth, bottomHeight);
  return out;
}

HKOverviewPage::HKOverviewPage(HKOverviewViewModel& model, QWidget* parent) : QWidget(parent) {
  (void)model;
  setObjectName(QStringLiteral("hkOverviewPage"));
  _frame = new OverviewScrollFrame(core::MarketType::hk, QStringLiteral("hk"), this);
  QWidget* board = _frame->board();
  _marketIndex = new HKMarketIndexContainer(board);
  _ipoCenter = new HKIpoCenterContainer(board);
  _marketOverview = new MarketOverViewContainer(core::MarketType::hk, kOverviewGroup, board);
  _rank = new HKRankContainer(board);
  _proportion = new ProportionContainer(core::MarketType::hk, kOverviewGroup, board);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_frame);
  _frame->setPlace([this](QSize available) { place(available); });
}

QScrollArea* HKOverviewPage::scrollArea() const { return _frame->scrollArea(); }
QScrollBar* HKOverviewPage::hoverScrollBar() const { return _frame->hoverScrollBar(); }
QWidget* HKOverviewPage::board() const { return _frame->board(); }
quotes::BasicMarketPriceNotice* HKOverviewPage::notice() const { return _frame->notice(); }

void HKOverviewPage::place(QSize available) {
  const HKOverviewPlacement at = HKOverviewPlacement::of(available);
  _marketIndex->setGeometry(at.marketIndex);
  _ipoCenter->setGeometry(at.ipoCenter);
  _marketOverview->setGeometry(at.marketOverview);
  _rank->setGeometry(at.rank);
  _proportion->setGeometry(at.proportion);
}

}  // namespace qorvi::module::main
