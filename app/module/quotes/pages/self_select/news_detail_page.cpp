#include "app/module/quotes/pages/self_select/news_detail_page.h"

#include "clock/clock.h"
#include "app/module/quotes/pages/self_select/news_detail_view_model.h"
#include "app/module/quotes/pages/self_select/news_item_widget.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/info_detail_style.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

theme::InfoDetailStyle styleOf(const QWidget* w) { return theme::InfoDetailStyle::build(theme::AppTheme::of(w).color()); }

const QString kLoadingText = QStringLiteral("加载中...");

}  // namespace

// ---------------------------------------------------------------------------
// InfoDetailList

InfoDetailList::InfoDetailList(InfoDetailViewModelBase& model, LookOf lookOf, QWidget* parent)
    : QAbstractScrollArea(parent), _model(model), _lookOf(std::move(lookOf)) {
  setObjectName(QStringLiteral("infoDetailList"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  connect(&_model, &state::ChangeNotifier::changed, this, [this] {
    relayout();
    viewport()->update();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
  theme::AppTheme::repaintOnChange(viewport());
  relayout();
}

bool InfoDetailList::showsLoadingRow() const { return _model.isLoading() && _model.pageNo() > 1; }

int InfoDetailList::contentHeight() const {
  const theme::InfoDetailStyle s;
  return static_cast<int>(_model.itemCount() * s.rowHeight + (showsLoadingRow() ? s.loadingRowHeight : 0));
}

QRect InfoDetailList::rowRect(int index) const {
  const theme::InfoDetailStyle s;
  return QRect(0, static_cast<int>(index * s.rowHeight) - verticalScrollBar()->value(), viewport()->width(),
               static_cast<int>(s.rowHeight));
}

int InfoDetailList::rowAt(QPoint pos) const {
  const theme::InfoDetailStyle s;
  const int y = pos.y() + verticalScrollBar()->value();
  if (y < 0) return -1;
  const int index = static_cast<int>(y / s.rowHeight);
  return index < _model.itemCount() ? index : -1;
}

void InfoDetailList::relayout() {
  // A wheel notch moves three steps: one row, not the scroll bar's 3 px.
  verticalScrollBar()->setSingleStep(static_cast<int>(theme::InfoDetailStyle{}.rowHeight / 3));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, contentHeight() - viewport()->height()));
}

void InfoDetailList::onScrolled() {
  const QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() - bar->value() < theme::InfoDetailStyle{}.loadMoreDistance) _model.nextPage();
}

void InfoDetailList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void InfoDetailList::paintEvent(QPaintEvent* event) {
  const theme::InfoDetailStyle s = styleOf(this);
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), s.background);
  const QRect dirty = event->rect();
  const int first = std::max(0, rowAt(dirty.topLeft()));
  for (int i = first; i < _model.itemCount(); ++i) {
    const QRect r = rowRect(i);
    if (r.top() > dirty.bottom()) break;
    paintInfoDetailRow(p, r, _lookOf(i, _model.isSelectedAt(i), i == _hovered), s);
  }
  if (showsLoadingRow()) {
    const QRectF row(0, _model.itemCount() * s.rowHeight - verticalScrollBar()->value(), viewport()->width(),
                     s.loadingRowHeight);
    QFont f = p.font();
    f.setPixelSize(static_cast<int>(s.metaSize));
    p.setFont(f);
    p.setPen(s.meta);
    p.drawText(row, Qt::AlignCenter, kLoadingText);
  }
}

void InfoDetailList::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  if (row != _hovered) {
    _hovered = row;
    viewport()->update();
  }
}

void InfoDetailList::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  _hovered = -1;
  viewport()->update();
}

void InfoDetailList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint());
  if (row >= 0) _model.tapAt(row);
}

// ---------------------------------------------------------------------------
// InfoDetailPage

int InfoDetailPage::listWidth(int windowWidth) {
  const theme::InfoDetailStyle s;
  const qreal grown = s.listBase + std::max<qreal>(0, (windowWidth - s.listGrowFrom) * s.listGrowRate);
  return static_cast<int>(std::min(s.listMax, grown));
}

InfoDetailPage::InfoDetailPage(InfoDetailViewModelBase& model, InfoDetailList::LookOf lookOf, QWidget* parent)
    : QWidget(parent), _model(model) {
  _left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(_left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  ui::StatusContainer::Options options;
  const QPointer<InfoDetailViewModelBase> vm(&_model);
  options.onLoad = [vm](QWidget*) -> QCoro::Task<ui::WidgetStatusData> {
    if (!vm) co_return ui::WidgetStatusData{ui::WidgetStatus::error, {}};
    QCoro::Task<ui::WidgetStatus> refreshing = vm->refresh();
    co_return ui::WidgetStatusData{co_await std::move(refreshing), {}};
  };
  // The container replaces its view on every status it shows: a new list each time.
  options.builder = [this, lookOf = std::move(lookOf)](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
    const int scrolled = _list ? _list->verticalScrollBar()->value() : 0;
    _list = new InfoDetailList(_model, lookOf, parent);
    _list->verticalScrollBar()->setValue(scrolled);
    return _list;
  };
  options.controller = _model.statusController();
  _status = new ui::StatusContainer(std::move(options), _left);
  leftLayout->addWidget(_status);

  _browser = new webview::DesktopWebView(std::nullopt, {}, {}, this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(static_cast<int>(theme::InfoDetailStyle{}.dividerWidth));  // painted below
  row->addWidget(_left);
  row->addWidget(_browser, 1);
  _left->setFixedWidth(listWidth(width()));
  connect(&_model, &state::ChangeNotifier::changed, this, [this] { follow(); });
  theme::AppTheme::repaintOnChange(this);
}

void InfoDetailPage::follow() {
  const QString url = _model.currentUrl();
  if (url.isEmpty() && !_browser->url()) return;
  if (_browser->url() != url) _browser->setUrl(url.isEmpty() ? std::nullopt : std::optional<QString>(url));
}

void InfoDetailPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _left->setFixedWidth(listWidth(width()));
}

void InfoDetailPage::paintEvent(QPaintEvent*) {
  const theme::InfoDetailStyle s = styleOf(this);
  QPainter p(this);
  p.fillRect(rect(), s.background);
  p.fillRect(QRectF(_left->geometry().right() + 1, 0, s.dividerWidth, height()), s.divider);
}

// ---------------------------------------------------------------------------

NewsDetailPage::NewsDetailPage(NewsDetailViewModel& model, QWidget* parent)
    : InfoDetailPage(
          model,
          [&model](int i, bool selected, bool hovered) {
            return NewsItemWidget::look(model.items().at(i), selected, hovered, clock::defaultClock().nowUtc().toLocalTime());
          },
          parent) {
  setObjectName(QStringLiteral("newsDetailPage"));
}

NoticeDetailPage::NoticeDetailPage(NoticeDetailViewModel& model, QWidget* parent)
    : InfoDetailPage(
          model,
          [&model](int i, bool selected, bool hovered) {
            return NoticeItemWidget::look(model.items().at(i), selected, hovered);
          },
          parent) {
  setObjectName(QStringLiteral("noticeDetailPage"));
}

}  // namespace qorvi::module::quotes
