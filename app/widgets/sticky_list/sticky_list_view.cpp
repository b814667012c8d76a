#include "app/widgets/sticky_list/sticky_list_view.h"

#include "app_theme/app_theme.h"
#include "app_theme/sticky_list_style.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEngine>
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
  schedulePrefetch();
  if (geometry.scrollExtent != _lastExtent) {
    _lastExtent = geometry.scrollExtent;
    Q_EMIT extentChanged(geometry.scrollExtent);
  }
}

void StickyListView::schedulePrefetch() {
  const StickyListDelegate& delegate = _element.delegate();
  _prefetchQueue.clear();
  if (_element.renderItems().empty()) return;
  if (delegate.prefetch) {
    const int first = _element.renderItems().front()->index;
    const int last = _element.renderItems().back()->index;
    // Ahead in both directions, the next row below first (the usual way).
    for (int i = kPrefetchRows; i >= 1; --i) {
      if (first - i >= 0) _prefetchQueue.push_back(first - i);
      if (last + i < delegate.itemCount) _prefetchQueue.push_back(last + i);
    }
  }
  if (_prefetchScheduled) return;
  _prefetchScheduled = true;
  QTimer::singleShot(0, this, [this] { prefetchStep(); });
}

void StickyListView::prefetchStep() {
  // One piece of work per loop turn, so input and frames come in between:
  // first the window's rows not painted yet, nearest the view first, then
  // the rows just outside the window.
  _prefetchScheduled = false;
  if (_inLayout || !isVisible()) return;
  const qreal top = _offset;
  const qreal bottom = _offset + viewport()->height();
  const StickyListRenderData* nearest = nullptr;
  qreal nearestDistance = 0;
  for (const auto& item : _element.renderItems()) {
    if (!item->element || item.get() == _element.stickyItem()) continue;
    const auto it = _painted.find(item->element.get());
    if (it != _painted.end() && it->second.version == item->element->paintVersion() &&
        it->second.width == viewport()->width()) {
      continue;
    }
    const qreal distance = item->offset > bottom ? item->offset - bottom : std::max<qreal>(0, top - item->bottom());
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = item.get();
      nearestDistance = distance;
    }
  }
  bool worked = false;
  if (nearest != nullptr) {
    (void)pixelsOf(*nearest, false);
    worked = true;
  }
  const StickyListDelegate& delegate = _element.delegate();
  while (!worked && !_prefetchQueue.empty()) {
    const int index = _prefetchQueue.back();
    _prefetchQueue.pop_back();
    if (delegate.prefetch && index < delegate.itemCount) worked = delegate.prefetch(index, viewport()->width());
  }
  if (!worked) return;
  _prefetchScheduled = true;
  QTimer::singleShot(0, this, [this] { prefetchStep(); });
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

const QPixmap& StickyListView::pixelsOf(const StickyListRenderData& item, bool pinned) {
  const StickyListItem* element = item.element.get();
  Painted& painted = _painted[element];
  const int width = viewport()->width();
  const bool hovered = _hovered == item.index;
  const qreal dpr = viewport()->devicePixelRatioF();
  const QSize size(width, int(std::ceil(item.height)));
  if (painted.version != element->paintVersion() || painted.width != width || painted.hovered != hovered ||
      painted.pinned != pinned || painted.dpr != dpr || painted.pixmap.size() != size * dpr) {
    painted.pixmap = QPixmap(size * dpr);
    painted.pixmap.setDevicePixelRatio(dpr);
    painted.pixmap.fill(Qt::transparent);
    QPainter p(&painted.pixmap);
    const StickyListPaintContext context{*viewport(), hovered, pinned};
    element->paint(p, QRectF(0, 0, width, item.height), context);
    painted.version = element->paintVersion();
    painted.width = width;
    painted.hovered = hovered;
    painted.pinned = pinned;
    painted.dpr = dpr;
    ++_itemPaints;
  }
  return painted.pixmap;
}

void StickyListView::paintEvent(QPaintEvent* /*event*/) {
  layoutIfNeeded();
  QPainter painter(viewport());
  const std::vector<StickyListElement::PaintEntry> entries = _element.paintEntries();
  // Pixels only for a raster device: one that records the drawing (a
  // printer, a vector picture) gets the items' own drawing.
  const bool pixels = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
  const qreal width = viewport()->width();
  for (const StickyListElement::PaintEntry& entry : entries) {
    if (!entry.item->element) continue;
    if (pixels) {
      painter.drawPixmap(QPointF(0, entry.y), pixelsOf(*entry.item, entry.pinned));
      continue;
    }
    const StickyListPaintContext context{*viewport(), _hovered == entry.item->index, entry.pinned};
    painter.save();
    painter.setClipRect(QRectF(0, entry.y, width, entry.item->height));
    entry.item->element->paint(painter, QRectF(0, entry.y, width, entry.item->height), context);
    painter.restore();
  }
  // Pixels of elements that went are dropped; the window's stay for when
  // they scroll into view.
  if (_painted.size() > std::size_t(_element.liveElementCount())) {
    std::unordered_map<const StickyListItem*, Painted> kept;
    const auto keep = [&](const StickyListRenderData* item) {
      if (item == nullptr || !item->element) return;
      const auto it = _painted.find(item->element.get());
      if (it != _painted.end()) kept.emplace(it->first, std::move(it->second));
    };
    for (const auto& item : _element.renderItems()) keep(item.get());
    keep(_element.stickyItem());
    _painted = std::move(kept);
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
