#include "app/module/main/pages/quote/hk/hk_overview_page.h"

#include "app/module/main/pages/quote/components/over_view_layout_calculate.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_container.h"
#include "app/module/main/pages/quote/hk/hk_market_index_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_view_model.h"
#include "app/module/main/pages/quote/hk/hk_rank_container.h"
#include "app/module/main/pages/quote/hk/market_over_view_container.h"
#include "app/module/main/pages/quote/proportion/proportion_container.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/user_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_hk_style.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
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

// The page's ground under and between the blocks, as wide as the layout.
class HKOverviewBoard final : public QWidget {
public:
  HKOverviewBoard() {
    setObjectName(QStringLiteral("hkOverviewBoard"));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  }
};

}  // namespace

int HKOverviewPlacement::boardWidth(int availableWidth) { return std::max(availableWidth, hkOverviewStyle().minimumWidth); }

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
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("hkOverviewScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(false);
  _board = new HKOverviewBoard();
  _marketIndex = new HKMarketIndexContainer(_board);
  _ipoCenter = new HKIpoCenterContainer(_board);
  _marketOverview = new MarketOverViewContainer(core::MarketType::hk, kOverviewGroup, _board);
  _rank = new HKRankContainer(_board);
  _proportion = new ProportionContainer(core::MarketType::hk, kOverviewGroup, _board);
  _scroll->setWidget(_board);
  _scroll->viewport()->installEventFilter(this);
  _scroll->setMouseTracking(true);
  _scroll->installEventFilter(this);

  // The area's own bar is the model; this one shows it over the page's foot.
  _bar = new QScrollBar(Qt::Horizontal, _scroll);
  _bar->setObjectName(QStringLiteral("hkOverviewHoverBar"));
  _bar->hide();
  QScrollBar* model_ = _scroll->horizontalScrollBar();
  connect(model_, &QScrollBar::rangeChanged, _bar, &QScrollBar::setRange);
  connect(model_, &QScrollBar::valueChanged, _bar, &QScrollBar::setValue);
  connect(_bar, &QScrollBar::valueChanged, model_, &QScrollBar::setValue);
  _bar->installEventFilter(this);

  quotes::BasicMarketPriceNotice::Options notice;
  notice.isLogin = providers::UserManager::shared().isLogin();
  notice.market = core::MarketType::hk;
  notice.showRefresh = true;
  _notice = new quotes::BasicMarketPriceNotice(notice, this);
  providers::UserManager::shared().listen(_notice, [n = _notice] {
    auto next = n->options();
    next.isLogin = providers::UserManager::shared().isLogin();
    if (next.isLogin != n->options().isLogin) n->setOptions(next);
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_scroll, 1);
  column->addWidget(_notice);
  theme::AppTheme::repaintOnChange(this);
}

void HKOverviewPage::place() {
  const QSize available = _scroll->viewport()->size();
  const HKOverviewPlacement at = HKOverviewPlacement::of(available);
  _board->resize(HKOverviewPlacement::boardWidth(available.width()), available.height());
  _marketIndex->setGeometry(at.marketIndex);
  _ipoCenter->setGeometry(at.ipoCenter);
  _marketOverview->setGeometry(at.marketOverview);
  _rank->setGeometry(at.rank);
  _proportion->setGeometry(at.proportion);
  placeBar();
}

void HKOverviewPage::placeBar() {
  const QRect area = _scroll->viewport()->geometry();
  const int height = _bar->sizeHint().height();
  _bar->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
  _bar->setRange(_scroll->horizontalScrollBar()->minimum(), _scroll->horizontalScrollBar()->maximum());
  _bar->setPageStep(_scroll->horizontalScrollBar()->pageStep());
  _bar->setValue(_scroll->horizontalScrollBar()->value());
}

bool HKOverviewPage::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == _scroll->viewport()) place();
      break;
    case QEvent::Enter:
      // Only a page wider than the window has anything to scroll.
      _bar->setVisible(_scroll->horizontalScrollBar()->maximum() > 0);
      if (_bar->isVisible()) _bar->raise();
      break;
    case QEvent::Leave:
      if (!_bar->underMouse() && !_scroll->underMouse()) _bar->hide();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void HKOverviewPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
