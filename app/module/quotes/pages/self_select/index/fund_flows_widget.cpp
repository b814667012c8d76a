#include "app/module/quotes/pages/self_select/index/fund_flows_widget.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QChildEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::quotes {

FundFlowsWidget::FundFlowsWidget(QWidget* parent) : QWidget(parent), _model(state::read<FundFlowsViewModel>(parent)) {
  setCursor(Qt::PointingHandCursor);
  _flows = new handicap::FundFlows(_model.symbol(), _model.market(), {}, this);
  // The chart takes its own mouse events (hover line); its clicks still open
  // the details.
  watchClicks(_flows);
}

void FundFlowsWidget::watchClicks(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watchClicks(child);
  }
}

bool FundFlowsWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) watchClicks(child);
  } else if (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    openDetails();
  }
  return QWidget::eventFilter(watched, event);
}

void FundFlowsWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openDetails();
  QWidget::mouseReleaseEvent(event);
}

void FundFlowsWidget::openDetails() {
  quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_model.symbol());
  Json json = quote ? quote->toJson() : Json::object();
  async::spawn(self_select::F10Window::show(std::move(json), 0, 0));
  (void)config::statistic::SelfSelectTabEvent::clickFundFlowsDetails().report();
}

qreal FundFlowsWidget::headerHeight() const {
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  return st.titleBottom(this) + st.headerBottom;
}

void FundFlowsWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int top = static_cast<int>(headerHeight());
  _flows->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FundFlowsWidget::paintEvent(QPaintEvent*) {
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  const l10n::L10n texts = l10n::L10n::of(this);
  QPainter p(this);
  const QFont font = st.titleFont(this);
  p.setFont(font);
  const QRectF line(st.titleLeft, st.titleTop, width() - st.titleLeft, st.titleBottom(this) - st.titleTop);
  p.setPen(st.titleFg);
  p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, texts.quotes_assetDetail_handicap_fundFlow());
  // From the right: 12 px, the arrow, 2 px, the link.
  const qreal arrowRight = width() - st.headerRight;
  const QRectF arrow(arrowRight - st.arrowPixelSize, line.top(), st.arrowPixelSize, line.height());
  theme::paintIconGlyph(p, arrow, theme::glyph::forward, st.arrowPixelSize, st.linkFg);
  const QString link = texts.selfTab_fundflow_detail();
  const qreal linkWidth = QFontMetricsF(font).horizontalAdvance(link);
  p.setPen(st.linkFg);
  p.drawText(QRectF(arrow.left() - st.arrowGap - linkWidth, line.top(), linkWidth + 1, line.height()),
             Qt::AlignLeft | Qt::AlignVCenter, link);
}

}  // namespace qorvi::module::quotes
