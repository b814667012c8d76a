#include "app/widgets/sliver/sliver_sections.h"

#include "app/widgets/stack/keep_alive_container.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

namespace {

void adopt(QWidget* widget, QWidget* viewport) {
  if (widget->parentWidget() != viewport) widget->setParent(viewport);
}

QRect placeRect(qreal top, qreal y, qreal height, int width) {
  const int y0 = int(std::floor(top + y));
  const int y1 = int(std::floor(top + y + height));
  return QRect(0, y0, width, std::max(0, y1 - y0));
}

// The box of a pinned header, with or without the content background.
class HeaderBox final : public QWidget {
public:
  HeaderBox(QWidget* child, bool filled) : _filled(filled) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child) layout->addWidget(child);
    if (filled) theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_filled) return;
    QPainter p(this);
    p.fillRect(rect(), theme::AppTheme::of(this).styles().sliverHeader.background);
  }

private:
  bool _filled;
};

}  // namespace

// --- SliverBox

SliverBox::SliverBox(QWidget* child, QObject* parent) : SliverSection(parent), _child(child) {}

SliverBox::~SliverBox() {
  if (_child && !_child->parent()) delete _child;
}

qreal SliverBox::extent(int width) {
  if (!_child) return 0;
  int height = _child->hasHeightForWidth() ? _child->heightForWidth(width) : _child->sizeHint().height();
  // A widget without a hint of its own (a plain box with a fixed height).
  height = std::max(height, _child->minimumHeight());
  return std::min(height, _child->maximumHeight());
}

void SliverBox::layout(QWidget* viewport, const SliverConstraints& c) {
  if (!_child) return;
  adopt(_child, viewport);
  if (c.cacheEnd <= c.cacheStart && c.extent > 0) {
    _child->hide();
    return;
  }
  _child->setGeometry(placeRect(c.top, 0, c.extent, c.width));
  _child->show();
}

void SliverBox::detach() {
  if (_child) _child->hide();
}

// --- SliverList

SliverList::SliverList(int itemCount, ExtentOf extentOf, Builder builder, QObject* parent)
    : SliverSection(parent), _count(std::max(0, itemCount)), _extentOf(std::move(extentOf)), _builder(std::move(builder)) {}

SliverList::~SliverList() {
  for (auto& [index, widget] : _built) delete widget.data();
}

void SliverList::setItemCount(int itemCount) {
  itemCount = std::max(0, itemCount);
  if (itemCount == _count) return;
  // Items past the end go; the others are rebuilt by their index.
  for (auto it = _built.begin(); it != _built.end();) {
    const int index = it->first;
    ++it;
    drop(index);
  }
  _count = itemCount;
  invalidateExtents();
}

void SliverList::invalidateExtents() {
  _measured = false;
  markNeedsLayout();
}

void SliverList::measure() {
  if (_measured) return;
  _measured = true;
  _ends.resize(std::size_t(_count));
  qreal y = 0;
  for (int i = 0; i < _count; ++i) {
    y += std::max<qreal>(0, _extentOf ? _extentOf(i) : 0);
    _ends[std::size_t(i)] = y;
  }
}

qreal SliverList::extent(int) {
  measure();
  return _ends.empty() ? 0 : _ends.back();
}

qreal SliverList::itemStart(int index) const {
  if (index <= 0 || _ends.empty()) return 0;
  return _ends[std::size_t(std::min(index, _count) - 1)];
}

int SliverList::indexAt(qreal y) const {
  if (_ends.empty()) return -1;
  const auto it = std::upper_bound(_ends.begin(), _ends.end(), y);
  return std::min(int(it - _ends.begin()), _count - 1);
}

QWidget* SliverList::builtItem(int index) const {
  const auto it = _built.find(index);
  return it == _built.end() ? nullptr : it->second.data();
}

void SliverList::drop(int index) {
  const auto it = _built.find(index);
  if (it == _built.end()) return;
  QWidget* widget = it->second;
  _built.erase(it);
  if (widget) {
    widget->hide();
    widget->deleteLater();
  }
}

void SliverList::layout(QWidget* viewport, const SliverConstraints& c) {
  measure();
  int first = 0;
  int last = -1;
  if (_count > 0 && c.cacheEnd > c.cacheStart) {
    first = indexAt(c.cacheStart);
    last = indexAt(std::max(c.cacheStart, c.cacheEnd - 0.001));
  }
  for (auto it = _built.begin(); it != _built.end();) {
    const int index = it->first;
    QWidget* widget = it->second;
    ++it;
    if (index >= first && index <= last) continue;
    if (widget && KeepAliveContainer::wantsKeepAlive(widget)) {
      widget->hide();
      continue;
    }
    drop(index);
  }
  for (int i = first; i <= last; ++i) {
    QWidget* widget = builtItem(i);
    if (!widget) {
      if (!_builder) continue;
      ++_buildCalls;
      widget = _builder(i);
      if (!widget) continue;
      _built[i] = widget;
    }
    adopt(widget, viewport);
    const qreal start = itemStart(i);
    widget->setGeometry(placeRect(c.top, start, _ends[std::size_t(i)] - start, c.width));
    widget->show();
  }
}

void SliverList::detach() {
  for (auto& [index, widget] : _built) {
    if (widget) widget->hide();
  }
}

// --- SliverGroup

SliverGroup::SliverGroup(QObject* parent) : SliverSection(parent) {}

SliverGroup::~SliverGroup() = default;

void SliverGroup::addSection(SliverSection* section) {
  if (section) section->setParent(this);
  _children.push_back(section);
  _shown.push_back(true);
  markNeedsLayout();
}

void SliverGroup::replaceSection(int index, SliverSection* section) {
  SliverSection*& slot = _children.at(std::size_t(index));
  if (slot == section) return;
  if (slot) {
    slot->detach();
    slot->deleteLater();
  }
  slot = section;
  if (section) section->setParent(this);
  markNeedsLayout();
}

void SliverGroup::setShown(int index, bool shown) {
  if (_shown.at(std::size_t(index)) == shown) return;
  _shown[std::size_t(index)] = shown;
  if (!shown && _children[std::size_t(index)]) _children[std::size_t(index)]->detach();
  markNeedsLayout();
}

qreal SliverGroup::extent(int width) {
  qreal total = 0;
  for (std::size_t i = 0; i < _children.size(); ++i) {
    if (_shown[i] && _children[i]) total += std::max<qreal>(0, _children[i]->extent(width));
  }
  return total;
}

void SliverGroup::layout(QWidget* viewport, const SliverConstraints& c) {
  qreal y = 0;
  for (std::size_t i = 0; i < _children.size(); ++i) {
    SliverSection* child = _children[i];
    if (!_shown[i] || !child) continue;
    const qreal extent = std::max<qreal>(0, child->extent(c.width));
    SliverConstraints cc = c;
    cc.top = c.top + y;
    cc.extent = extent;
    cc.visibleStart = std::clamp<qreal>(c.visibleStart - y, 0, extent);
    cc.visibleEnd = std::clamp<qreal>(c.visibleEnd - y, 0, extent);
    cc.cacheStart = std::clamp<qreal>(c.cacheStart - y, 0, extent);
    cc.cacheEnd = std::clamp<qreal>(c.cacheEnd - y, 0, extent);
    child->_host = host();
    child->_last = cc;
    child->layout(viewport, cc);
    y += extent;
  }
}

void SliverGroup::detach() {
  for (SliverSection* child : _children) {
    if (child) child->detach();
  }
}

// --- pinned headers

SliverPinnedHeader::SliverPinnedHeader(qreal height, QWidget* child, QObject* parent)
    : SliverSection(parent), _height(height), _child(child) {}

SliverPinnedHeader::~SliverPinnedHeader() {
  if (_box && !_box->parent()) delete _box;
}

void SliverPinnedHeader::setBox(QWidget* box) { _box = box; }

void SliverPinnedHeader::layout(QWidget* viewport, const SliverConstraints& c) {
  if (!_box) return;
  adopt(_box, viewport);
  if (c.visibleEnd <= c.visibleStart) {
    _box->hide();
    return;
  }
  _box->setGeometry(placeRect(c.top, 0, _height, c.width));
  _box->show();
}

void SliverPinnedHeader::detach() {
  if (_box) _box->hide();
}

void SliverPinnedHeader::raiseWidgets() {
  if (_box) _box->raise();
}

SliverFixedHeightDelegate::SliverFixedHeightDelegate(qreal height, QWidget* child, QObject* parent)
    : SliverPinnedHeader(height, child, parent) {
  setBox(new HeaderBox(child, true));
}

namespace plain {

SliverFixedHeightDelegate::SliverFixedHeightDelegate(qreal height, QWidget* child, QObject* parent)
    : SliverPinnedHeader(height, child, parent) {
  setBox(new HeaderBox(child, false));
}

}  // namespace plain

}  // namespace qorvi::ui
