#include "app/widgets/sticky_list/sticky_list_view.h"

#include "app_theme/app_theme.h"
#include "app_theme/sticky_list_style.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::StickyListStyle& stickyListStyle() {
  static const theme::StickyListStyle style;
  return style;
}

// A correction can make the next pass correct again (rows above measured
// anew); a few passes settle it.
constexpr int kMaxCorrectionPasses = 4;
// Pointer travel beyond which a press is a drag, not a tap.
constexpr int kTapSlop = 8;

}  // namespace

StickyListView::StickyListView(StickyListDelegate delegate, StickyListController* controller, QWidget* parent)
    : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(true);
  verticalScrollBar()->setSingleStep(stickyListStyle().scrollStep);
  if (controller == nullptr) {
    _ownController = new StickyListController(this);
    controller = _ownController;
  }
  _controller = controller;
  _controller->_view = this;
  _element.setDelegate(std::move(delegate));
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { invalidateItems(); });
}

StickyListView::~StickyListView() {
  if (_controller && _controller->_view == this) _controller->_view = nullptr;
}

void StickyListView::setDelegate(StickyListDelegate delegate) {
  _element.setDelegate(std::move(delegate));
  scheduleLayout();
}

void StickyListView::setController(StickyListController* controller) {
  if (controller == nullptr || controller == _controller) return;
  if (_controller && _controller->_view == this) _controller->_view = nullptr;
  _controller = controller;
  _controller->_view = this;
  if (const StickyListRenderData* sticky = _element.stickyItem()) {
    _controller->sliverController().setStickyIndex(sticky->index);
  }
  _element.markNeedsFullLayout();
  scheduleLayout();
}

void StickyListView::setTrailingWidgets(std::vector<QWidget*> widgets) {
  for (const QPointer<QWidget>& old : _trailing) {
    if (!old) continue;
    if (std::find(widgets.begin(), widgets.end(), old.data()) != widgets.end()) continue;
    old->removeEventFilter(this);
    old->deleteLater();
  }
  _trailing.clear();
  for (QWidget* widget : widgets) {
    if (widget == nullptr) continue;
    widget->setParent(viewport());
    widget->installEventFilter(this);
    widget->show();
    _trailing.emplace_back(widget);
  }
  scheduleLayout();
}

void StickyListView::invalidateItems() {
  for (const auto& item : _element.renderItems()) {
    if (item->element) item->element->invalidate();
  }
  if (const StickyListRenderData* sticky = _element.stickyItem(); sticky != nullptr && sticky->element) {
    sticky->element->invalidate();
  }
  scheduleLayout();
}

void StickyListView::invalidateItem(int index) {
  if (StickyListItem* item = _element.elementAt(index)) {
    item->invalidate();
    scheduleLayout();
  }
}

void StickyListView::jumpTo(qreal offset) {
  layoutIfNeeded();
  _offset = std::clamp<qreal>(offset, 0, _maxOffset);
  relayout();
}

void StickyListView::scheduleLayout() {
  _layoutPending = true;
  viewport()->update();
  if (_layoutScheduled) return;
  _layoutScheduled = true;
  QTimer::singleShot(0, this, [this] {
    _layoutScheduled = false;
    layoutIfNeeded();
  });
}

void StickyListView::layoutIfNeeded() {
  if (_layoutPending) relayout();
}

qreal StickyListView::trailingExtent(int width) const {
  qreal extent = 0;
  for (const QPointer<QWidget>& widget : _trailing) {
    if (!widget || widget->isHidden()) continue;
    extent += widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
  }
  return extent;
}

void StickyListView::placeTrailing() {
  const int width = viewport()->width();
  qreal y = _element.totalItemHeight() - _offset;
  for (const QPointer<QWidget>& widget : _trailing) {
    if (!widget || widget->isHidden()) continue;
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    widget->setGeometry(0, int(std::lround(y)), width, height);
    y += height;
  }
}

void StickyListView::relayout() {
  if (_inLayout) return;
  _inLayout = true;
  _layoutPending = false;
  const int width = viewport()->width();
  const qreal extent = viewport()->height();
  StickyListGeometry geometry;
  for (int pass = 0; pass < kMaxCorrectionPasses; ++pass) {
    geometry = _element.performLayout(_offset, extent, width);
    ++_layouts;
    qreal next = _offset;
    if (geometry.scrollOffsetCorrection) next += *geometry.scrollOffsetCorrection;
    const qreal maxOffset = std::max<qreal>(0, geometry.scrollExtent + trailingExtent(width) - extent);
    next = std::clamp<qreal>(next, 0, maxOffset);
    _maxOffset = maxOffset;
    if (std::abs(next - _offset) < 1e-6) break;
    _offset = next;
  }
  QScrollBar* bar = verticalScrollBar();
  // The bar follows the offset; scrollContentsBy must not feed it back.
  const QSignalBlocker blocker(bar);
  bar->setPageStep(int(extent));
  bar->setRange(0, int(std::ceil(_maxOffset)));
  bar->setValue(int(std::lround(_offset)));
  placeTrailing();
  _inLayout = false;
  viewport()->update();
  notifySticky();
  if (geometry.scrollExtent != _lastExtent) {
    _lastExtent = geometry.scrollExtent;
    Q_EMIT extentChanged(geometry.scrollExtent);
  }
}

void StickyListView::notifySticky() {
  // After the frame, as listeners may rebuild what is being painted.
  if (_stickyNotifyQueued) return;
  _stickyNotifyQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        _stickyNotifyQueued = false;
        if (!_controller) return;
        const StickyListRenderData* sticky = _element.stickyItem();
        _controller->sliverController().setStickyIndex(sticky ? std::optional<int>(sticky->index) : std::nullopt);
      },
      Qt::QueuedConnection);
}

void StickyListView::paintEvent(QPaintEvent* /*event*/) {
  layoutIfNeeded();
  QPainter painter(viewport());
  const qreal width = viewport()->width();
  for (const StickyListElement::PaintEntry& entry : _element.paintEntries()) {
    if (!entry.item->element) continue;
    const QRectF rect(0, entry.y, width, entry.item->height);
    const StickyListPaintContext context{*viewport(), _hovered == entry.item->index, entry.pinned};
    painter.save();
    if (entry.pinned) painter.setClipRect(rect);
    entry.item->element->paint(painter, rect, context);
    painter.restore();
  }
}

void StickyListView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  if (_inLayout) return;
  _offset = verticalScrollBar()->value();
  relayout();
}

void StickyListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void StickyListView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  layoutIfNeeded();
}

std::optional<int> StickyListView::indexAt(QPoint pos) const {
  const StickyListRenderData* hit = _element.hitTest(QPointF(pos));
  return hit ? std::optional<int>(hit->index) : std::nullopt;
}

void StickyListView::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : std::nullopt;
  _pressAt = event->position().toPoint();
  QAbstractScrollArea::mousePressEvent(event);
  if (_pressed) event->accept();
}

void StickyListView::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<int> pressed = std::exchange(_pressed, std::nullopt);
  const QPoint at = event->position().toPoint();
  QAbstractScrollArea::mouseReleaseEvent(event);
  if (pressed) event->accept();
  if (!pressed || event->button() != Qt::LeftButton || (at - _pressAt).manhattanLength() > kTapSlop) return;
  const StickyListRenderData* hit = _element.hitTest(QPointF(at));
  if (hit == nullptr || hit->index != *pressed) return;
  const qreal top = hit == _element.stickyItem() ? 0 : hit->offset - _offset;
  Q_EMIT itemTapped(hit->index, QPointF(at.x(), at.y() - top));
}

void StickyListView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const StickyListRenderData* hit = _element.hitTest(QPointF(at));
  setHovered(hit ? std::optional<int>(hit->index) : std::nullopt);
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (hit != nullptr && hit->element) {
    const qreal top = hit == _element.stickyItem() ? 0 : hit->offset - _offset;
    shape = hit->element->cursorAt(QPointF(at.x(), at.y() - top));
  }
  viewport()->setCursor(shape);
  QAbstractScrollArea::mouseMoveEvent(event);
}

bool StickyListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) setHovered(std::nullopt);
  return QAbstractScrollArea::viewportEvent(event);
}

bool StickyListView::eventFilter(QObject* watched, QEvent* event) {
  // A trailing widget that changed its size hint moves what follows it.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ShowToParent ||
      event->type() == QEvent::HideToParent) {
    for (const QPointer<QWidget>& widget : _trailing) {
      if (widget == watched) {
        scheduleLayout();
        break;
      }
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void StickyListView::setHovered(std::optional<int> index) {
  if (_hovered == index) return;
  _hovered = index;
  viewport()->update();
  Q_EMIT hoveredIndexChanged(index);
}

}  // namespace qorvi::ui
