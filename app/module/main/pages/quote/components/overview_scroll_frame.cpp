#include "app/module/main/pages/quote/components/overview_scroll_frame.h"

#include "app/module/main/pages/quote/components/over_view_layout_calculate.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/user_manager.h"
#include "app_theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

// The page's ground under and between the blocks, as wide as the layout.
class OverviewBoard final : public QWidget {
public:
  OverviewBoard() {
    // A window-wide repaint does not reach into the scroll area: the board
    // (with the blocks on it) repaints itself.
    theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  }
};

}  // namespace

OverviewScrollFrame::OverviewScrollFrame(core::MarketType market, const QString& namePrefix, QWidget* parent)
    : QWidget(parent) {
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(namePrefix + QStringLiteral("OverviewScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(false);
  _board = new OverviewBoard();
  _board->setObjectName(namePrefix + QStringLiteral("OverviewBoard"));
  _scroll->setWidget(_board);
  _scroll->viewport()->installEventFilter(this);
  _scroll->setMouseTracking(true);
  _scroll->installEventFilter(this);

  // The area's own bar is the model; this one shows it over the page's foot.
  _bar = new QScrollBar(Qt::Horizontal, _scroll);
  _bar->setObjectName(namePrefix + QStringLiteral("OverviewHoverBar"));
  _bar->hide();
  QScrollBar* model = _scroll->horizontalScrollBar();
  connect(model, &QScrollBar::rangeChanged, _bar, &QScrollBar::setRange);
  connect(model, &QScrollBar::valueChanged, _bar, &QScrollBar::setValue);
  connect(_bar, &QScrollBar::valueChanged, model, &QScrollBar::setValue);
  _bar->installEventFilter(this);

  quotes::BasicMarketPriceNotice::Options notice;
  notice.isLogin = providers::UserManager::shared().isLogin();
  notice.market = market;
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

int OverviewScrollFrame::boardWidth(int availableWidth) {
  return std::max(availableWidth, static_cast<int>(OverViewLayoutCalculate::kMinPageWidth));
}

void OverviewScrollFrame::setPlace(Place place) {
  _place = std::move(place);
  this->place();
}

void OverviewScrollFrame::place() {
  const QSize available = _scroll->viewport()->size();
  _board->resize(boardWidth(available.width()), available.height());
  if (_place) _place(available);
  placeBar();
}

void OverviewScrollFrame::placeBar() {
  const QRect area = _scroll->viewport()->geometry();
  const int height = _bar->sizeHint().height();
  _bar->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
  _bar->setRange(_scroll->horizontalScrollBar()->minimum(), _scroll->horizontalScrollBar()->maximum());
  _bar->setPageStep(_scroll->horizontalScrollBar()->pageStep());
  _bar->setValue(_scroll->horizontalScrollBar()->value());
}

bool OverviewScrollFrame::eventFilter(QObject* watched, QEvent* event) {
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

void OverviewScrollFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
