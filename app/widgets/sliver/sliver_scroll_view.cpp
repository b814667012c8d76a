#include "app/widgets/sliver/sliver_scroll_view.h"

#include <QEvent>
#include <QMetaObject>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

void SliverSection::markNeedsLayout() {
  if (_host) _host->scheduleRelayout();
}

SliverScrollView::SliverScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(20);
}

SliverScrollView::~SliverScrollView() = default;

void SliverScrollView::addSection(SliverSection* section) { insertSection(int(_sections.size()), section); }

void SliverScrollView::insertSection(int index, SliverSection* section) {
  Q_ASSERT(section);
  index = std::clamp(index, 0, int(_sections.size()));
  section->setParent(this);
  section->_host = this;
  _sections.insert(_sections.begin() + index, section);
  scheduleRelayout();
}

void SliverScrollView::takeSection(SliverSection* section) {
  const auto it = std::find(_sections.begin(), _sections.end(), section);
  if (it == _sections.end()) return;
  _sections.erase(it);
  section->detach();
  section->_host.clear();
  section->setParent(nullptr);
  scheduleRelayout();
}

int SliverScrollView::offset() const { return verticalScrollBar()->value(); }
int SliverScrollView::maxOffset() const { return verticalScrollBar()->maximum(); }

void SliverScrollView::jumpTo(int offset) {
  measure();
  verticalScrollBar()->setValue(offset);  // lays out through scrollContentsBy when it moved
}

qreal SliverScrollView::sectionStart(const SliverSection* section) const {
  for (std::size_t i = 0; i < _sections.size() && i < _starts.size(); ++i) {
    if (_sections[i] == section) return _starts[i];
  }
  return -1;
}

void SliverScrollView::scheduleRelayout() {
  if (_scheduled) return;
  _scheduled = true;
  QMetaObject::invokeMethod(this, &SliverScrollView::relayout, Qt::QueuedConnection);
}

void SliverScrollView::measure() {
  const int width = viewport()->width();
  _starts.resize(_sections.size());
  qreal y = 0;
  for (std::size_t i = 0; i < _sections.size(); ++i) {
    _starts[i] = y;
    y += std::max<qreal>(0, _sections[i]->extent(width));
  }
  _contentExtent = y;
  const int viewportHeight = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  const QSignalBlocker block(bar);  // the pass below lays out once for both
  bar->setRange(0, std::max(0, int(std::ceil(_contentExtent)) - viewportHeight));
  bar->setPageStep(viewportHeight);
}

void SliverScrollView::relayout() {
  if (_inLayout) return;
  _inLayout = true;
  _scheduled = false;
  ++_layouts;
  measure();
  const int width = viewport()->width();
  const int viewportHeight = viewport()->height();
  const qreal scroll = offset();
  qreal pinnedInset = 0;  // height taken by the pinned sections stuck so far
  std::vector<SliverSection*> pinned;
  for (std::size_t i = 0; i < _sections.size(); ++i) {
    SliverSection* section = _sections[i];
    SliverConstraints c;
    c.extent = std::max<qreal>(0, section->extent(width));
    c.width = width;
    c.viewportHeight = viewportHeight;
    c.top = _starts[i] - scroll;
    c.pinnedInset = pinnedInset;
    if (section->isPinned()) {
      if (c.top <= pinnedInset) {
        c.top = pinnedInset;
        pinnedInset += c.extent;
      }
      c.visibleStart = 0;
      c.visibleEnd = std::clamp<qreal>(viewportHeight - c.top, 0, c.extent);
      pinned.push_back(section);
    } else {
      c.visibleStart = std::clamp<qreal>(-c.top, 0, c.extent);
      c.visibleEnd = std::clamp<qreal>(viewportHeight - c.top, 0, c.extent);
    }
    if (c.visibleEnd < c.visibleStart) c.visibleEnd = c.visibleStart;
    c.cacheStart = std::clamp<qreal>(-c.top - kCacheExtent, 0, c.extent);
    c.cacheEnd = std::clamp<qreal>(viewportHeight + kCacheExtent - c.top, 0, c.extent);
    section->_last = c;
    section->layout(viewport(), c);
  }
  // Pinned sections paint over what scrolled under them, in their order.
  for (SliverSection* section : pinned) section->raiseWidgets();
  _inLayout = false;
}

void SliverScrollView::scrollContentsBy(int, int) { relayout(); }

void SliverScrollView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

bool SliverScrollView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) scheduleRelayout();
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace qorvi::ui
