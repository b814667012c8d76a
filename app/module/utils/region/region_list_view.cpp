#include "app/module/utils/region/region_list_view.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace qorvi::module {

using providers::NationCodeListElement;

namespace {

const ::qorvi::theme::RegionListStyle& listStyle(const QWidget* w) { return ::qorvi::theme::AppTheme::of(w).styles().regionList; }

std::optional<QString> headerText(const NationCodeListElement& region) {
  const QString tag = region.tag.value_or(QString());
  if (tag.isEmpty() || tag == u"null") return std::nullopt;
  if (tag == u"*") return QStringLiteral("热门");
  return tag;
}

QFont pixelFont(const QFont& base, int pixelSize, bool bold = false) {
  QFont f = base;
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

}  // namespace

RegionListView::RegionListView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  ::qorvi::theme::AppTheme::watch(this, [this](::qorvi::theme::AppTheme&) { viewport()->update(); });
}

void RegionListView::setRegions(QList<NationCodeListElement> regions, std::vector<int> order, bool headers,
                                QString currentCode, bool boldCurrentCode) {
  _regions = std::move(regions);
  _order = std::move(order);
  _headers = headers;
  _currentCode = std::move(currentCode);
  _boldCurrentCode = boldCurrentCode;
  _hover = _pressed = -1;
  relayout();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void RegionListView::setRightInset(int inset) {
  _rightInset = inset;
  viewport()->update();
}

void RegionListView::relayout() {
  const ::qorvi::theme::RegionListStyle& s = listStyle(this);
  _rowTops.resize(_order.size());
  _hasHeader.assign(_order.size(), 0);
  int y = 0;
  for (size_t i = 0; i < _order.size(); ++i) {
    const NationCodeListElement& r = _regions[_order[i]];
    if (_headers && r.isShowSuspension && headerText(r)) {
      _hasHeader[i] = 1;
      y += s.headerHeight;
    }
    _rowTops[i] = y;
    y += s.rowHeight;
  }
  _contentHeight = y;
  verticalScrollBar()->setRange(0, std::max(0, _contentHeight - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(s.rowHeight);
  if (_scrollTarget >= 0) {
    scrollToEntry(_scrollTarget);
    if (isVisible()) _scrollTarget = -1;
  }
}

void RegionListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void RegionListView::scrollContentsBy(int, int) { viewport()->update(); }

void RegionListView::scrollToEntry(int position) {
  if (position < 0 || position >= entryCount()) return;
  if (!isVisible()) _scrollTarget = position;
  // A row inside a group stays clear of the group's floating header.
  const bool underHeader = _hasHeader[size_t(position)] || groupStartOf(position) >= 0;
  const int top = _rowTops[size_t(position)] - (underHeader ? listStyle(this).headerHeight : 0);
  verticalScrollBar()->setValue(top);
}

int RegionListView::firstEntryOfTag(const QString& tag) const {
  for (int i = 0; i < entryCount(); ++i) {
    if (_regions[_order[size_t(i)]].tag.value_or(QString()) == tag) return i;
  }
  return -1;
}

void RegionListView::setHint(std::optional<QString> hint) {
  _hint = std::move(hint);
  viewport()->update();
}

int RegionListView::firstVisibleEntry(int y) const {
  // The last entry whose row ends after y.
  const int rowHeight = listStyle(this).rowHeight;
  const auto it = std::upper_bound(_rowTops.begin(), _rowTops.end(), y - rowHeight);
  return int(it - _rowTops.begin());
}

int RegionListView::entryAt(QPoint viewportPoint) const {
  const int y = viewportPoint.y() + verticalScrollBar()->value();
  const int i = firstVisibleEntry(y);
  if (y < 0 || i >= entryCount()) return -1;
  return _rowTops[size_t(i)] <= y ? i : -1;
}

QRect RegionListView::rowRect(int position) const {
  return {0, _rowTops[size_t(position)], viewport()->width(), listStyle(this).rowHeight};
}

const NationCodeListElement& RegionListView::regionAt(int position) const { return _regions[_order[size_t(position)]]; }

std::optional<QString> RegionListView::headerOf(int position) const {
  if (position < 0 || position >= entryCount() || !_hasHeader[size_t(position)]) return std::nullopt;
  return headerText(regionAt(position));
}

int RegionListView::groupStartOf(int position) const {
  for (int i = position; i >= 0; --i) {
    if (_hasHeader[size_t(i)]) return i;
  }
  return -1;
}

std::optional<QString> RegionListView::floatingHeader() const {
  if (!_headers || _order.empty()) return std::nullopt;
  const int start = groupStartOf(firstVisibleEntry(verticalScrollBar()->value()));
  return start < 0 ? std::nullopt : headerOf(start);
}

void RegionListView::paintEvent(QPaintEvent*) {
  const ::qorvi::theme::RegionListStyle& s = listStyle(this);
  QPainter p(viewport());
  const int width = viewport()->width();
  const int scroll = verticalScrollBar()->value();
  p.fillRect(viewport()->rect(), s.background);
  const QFont text = pixelFont(font(), s.textPixelSize);
  const QFont header = pixelFont(font(), s.headerPixelSize);
  const int pad = s.horizontalPadding;
  auto paintHeader = [&](int y, const QString& label) {
    p.fillRect(QRect(0, y, width, s.headerHeight), s.background);
    p.setFont(header);
    p.setPen(s.grey);
    p.drawText(QRect(pad, y, width - 2 * pad, s.headerHeight), Qt::AlignVCenter | Qt::AlignLeft, label);
  };
  for (int i = firstVisibleEntry(scroll); i < entryCount(); ++i) {
    const int top = _rowTops[size_t(i)] - scroll;
    if (top - s.headerHeight > viewport()->height()) break;
    if (_hasHeader[size_t(i)]) paintHeader(top - s.headerHeight, *headerOf(i));
    const NationCodeListElement& r = regionAt(i);
    const bool current = r.code == _currentCode;
    const QRect row(0, top, width, s.rowHeight);
    p.fillRect(row, current ? s.current : i == _hover ? s.hover : s.background);
    p.fillRect(QRect(pad, row.bottom(), width - 2 * pad, 1), s.divider);
    const QRect textBox = row.adjusted(pad, 0, -pad - _rightInset, 0);
    p.setPen(s.text);
    p.setFont(text);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, r.nation);
    p.setFont(pixelFont(font(), s.textPixelSize, current && _boldCurrentCode));
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignRight, r.code);
  }
  // The group at the top floats, pushed up by the next group's header.
  if (_headers && !_order.empty()) {
    const int first = firstVisibleEntry(scroll);
    const int start = groupStartOf(std::min(first, entryCount() - 1));
    if (start >= 0) {
      int y = 0;
      for (int i = first + 1; i < entryCount(); ++i) {
        if (!_hasHeader[size_t(i)]) continue;
        const int nextHeaderTop = _rowTops[size_t(i)] - s.headerHeight - scroll;
        y = std::min(0, nextHeaderTop - s.headerHeight);
        break;
      }
      paintHeader(y, *headerOf(start));
    }
  }
  if (_hint) {
    const QRect box(QPoint(0, 0), QSize(s.hintSide, s.hintSide));
    const QRect centred = box.translated(viewport()->rect().center() - box.center());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(s.hintBackground);
    p.drawRoundedRect(centred, s.hintRadius, s.hintRadius);
    p.setPen(s.hintText);
    p.setFont(pixelFont(font(), s.hintPixelSize));
    p.drawText(centred, Qt::AlignCenter, *_hint == u"*" ? QStringLiteral("热门") : *_hint);
  }
}

void RegionListView::setHover(int position) {
  if (position == _hover) return;
  _hover = position;
  viewport()->update();
}

void RegionListView::mouseMoveEvent(QMouseEvent* event) { setHover(entryAt(event->position().toPoint())); }

void RegionListView::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  setHover(-1);
}

void RegionListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int i = entryAt(event->position().toPoint());
  if (i >= 0 && onSelected) onSelected(regionAt(i));
}

}  // namespace qorvi::module
