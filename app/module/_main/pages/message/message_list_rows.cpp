#include "app/module/_main/pages/message/message_list_rows.h"

#include "app/module/_main/pages/message/message_card.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace qorvi::module::main2 {

MessageRows::MessageRows(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  verticalScrollBar()->setSingleStep(20);
}

MessageRows::~MessageRows() = default;

QList<const MessageCardLayout*> MessageRows::cards() const {
  QList<const MessageCardLayout*> out;
  out.reserve(qsizetype(_cards.size()));
  for (const auto& card : _cards) out << card.get();
  return out;
}

void MessageRows::append(const Json& messages, int from) {
  if (!messages.is_array()) return;
  for (std::size_t i = std::size_t(std::max(0, from)); i < messages.size(); ++i) {
    _cards.push_back(std::make_unique<MessageCardLayout>(messages[i]));
  }
  layoutRows();
}

void MessageRows::clear() {
  _cards.clear();
  _bottoms.clear();
  layoutRows();
}

void MessageRows::setPlaceholder(QWidget* placeholder) {
  if (_placeholder == placeholder) return;
  if (_placeholder) {
    // Gone from the rows at once, deleted once back in the event loop.
    _placeholder->hide();
    _placeholder->deleteLater();
  }
  _placeholder = placeholder;
  if (placeholder) {
    placeholder->setParent(viewport());
    placeholder->show();
  }
  _bottoms.clear();
  layoutRows();
}

void MessageRows::setFooter(QWidget* footer) {
  if (_footer) {
    _footer->hide();
    _footer->deleteLater();
  }
  _footer = footer;
  if (footer) {
    footer->setParent(viewport());
    footer->show();
  }
  layoutRows();
}

int MessageRows::placeholderHeight() const {
  if (!_placeholder) return 0;
  const int hint = _placeholder->hasHeightForWidth() ? _placeholder->heightForWidth(_width)
                                                     : _placeholder->sizeHint().height();
  return std::max({hint, _placeholder->minimumHeight(), 0});
}

void MessageRows::layoutRows() {
  // A hidden list has no width of its own yet: measuring then would only be
  // thrown away. Showing it lays it out.
  if (!isVisible()) return;
  // The rows keep the scroll bar's gutter whether it shows or not: its coming
  // and going would otherwise change the width and measure every card again.
  const int gutter = verticalScrollBar()->isVisible()
                         ? 0
                         : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  const int width = std::max(1, viewport()->width() - gutter);
  if (width != _width) {
    _width = width;
    _bottoms.clear();
  }
  if (_bottoms.empty()) _top = placeholderHeight();
  int y = _bottoms.empty() ? _top : _bottoms.back();
  _bottoms.reserve(_cards.size());
  for (std::size_t i = _bottoms.size(); i < _cards.size(); ++i) {
    y += _cards[i]->heightForWidth(width);
    _bottoms.push_back(y);
  }
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(viewport()->height());
  bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
  place();
  viewport()->update();
}

int MessageRows::contentHeight() const {
  const int rows = _bottoms.empty() ? _top : _bottoms.back();
  return rows + (_footer ? _footer->height() : 0);
}

int MessageRows::rowTop(int index) const { return index == 0 ? _top : _bottoms[std::size_t(index - 1)]; }

QRect MessageRows::rowRect(int index) const {
  if (index < 0 || index >= int(_bottoms.size())) return {};
  const int offset = verticalScrollBar()->value();
  const int top = rowTop(index);
  return {0, top - offset, _width, _bottoms[std::size_t(index)] - top};
}

int MessageRows::rowAt(QPoint point) const {
  const int y = point.y() + verticalScrollBar()->value();
  if (y < _top) return -1;
  const auto it = std::upper_bound(_bottoms.begin(), _bottoms.end(), y);
  return it == _bottoms.end() ? -1 : int(it - _bottoms.begin());
}

void MessageRows::setExpanded(int index, bool expanded) {
  if (index < 0 || index >= count() || _cards[std::size_t(index)]->expanded() == expanded) return;
  _cards[std::size_t(index)]->setExpanded(expanded);
  // Only this row and the ones below it move.
  _bottoms.resize(std::min(_bottoms.size(), std::size_t(index)));
  layoutRows();
}

void MessageRows::place() {
  const int offset = verticalScrollBar()->value();
  if (_placeholder) _placeholder->setGeometry(0, -offset, _width, _top);
  if (_footer) {
    const int bottom = _bottoms.empty() ? _top : _bottoms.back();
    _footer->setGeometry(0, bottom - offset, _width, _footer->height());
  }
}

void MessageRows::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int offset = verticalScrollBar()->value();
  auto it = std::upper_bound(_bottoms.begin(), _bottoms.end(), area.top() + offset);
  for (int i = int(it - _bottoms.begin()); i < int(_bottoms.size()); ++i) {
    const QRect row = rowRect(i);
    if (row.top() > area.bottom()) break;
    _cards[std::size_t(i)]->paint(painter, row, this);
  }
}

void MessageRows::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  layoutRows();
}

void MessageRows::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  layoutRows();
}

void MessageRows::scrollContentsBy(int, int) {
  place();
  viewport()->update();
}

void MessageRows::mouseMoveEvent(QMouseEvent* event) {
  viewport()->setCursor(actionAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QAbstractScrollArea::mouseMoveEvent(event);
}

int MessageRows::actionAt(QPoint point) const {
  const int index = rowAt(point);
  if (index < 0) return -1;
  const QRect row = rowRect(index);
  return card(index).actionRect(row.size()).translated(row.topLeft()).contains(point) ? index : -1;
}

void MessageRows::mousePressEvent(QMouseEvent* event) {
  // The press that starts a tap on a toggle or a link is this list's.
  if (event->button() == Qt::LeftButton && actionAt(event->position().toPoint()) >= 0) {
    event->accept();
    return;
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void MessageRows::mouseReleaseEvent(QMouseEvent* event) {
  const int index = event->button() == Qt::LeftButton ? actionAt(event->position().toPoint()) : -1;
  if (index < 0) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  const MessageCardLayout& tapped = card(index);
  if (tapped.externalLink()) {
    MessageCard::openLink(tapped.externalLink());
  } else if (tapped.overLong(rowRect(index).width())) {
    setExpanded(index, !tapped.expanded());
  }
}

}  // namespace qorvi::module::main2
