#include "app/module/utils/market/index_cards_page.h"

#include "app/module/utils/market/index_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::market {

IndexCardsPage::IndexCardsPage(int first, int count, CardsSource cards, Now now, std::function<void(int)> onTap,
                               QWidget* parent)
    : QWidget(parent), _first(first), _count(count), _cards(std::move(cards)), _now(std::move(now)),
      _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("indexCardsPage_%1").arg(first));
}

int IndexCardsPage::heightFor(qreal cardHeight, const theme::IndexSlidesStyle& style) {
  return int(std::ceil(style.pagePadding.top() + cardHeight + style.pointerHeight + style.pagePadding.bottom()));
}

QRectF IndexCardsPage::cardRect(int entry) const {
  const auto& cards = _cards();
  if (entry < _first || entry >= _first + _count || entry >= int(cards.size())) return {};
  const qreal left = _style.pagePadding.left();
  const qreal room = width() - left - _style.pagePadding.right();
  const qreal gap = _count > 1 ? std::max<qreal>(0, (room - _count * _style.cardWidth) / (_count - 1)) : 0;
  const int k = entry - _first;
  return QRectF(left + k * (_style.cardWidth + gap), _style.pagePadding.top(), _style.cardWidth,
                cards[std::size_t(entry)]->cardHeight());
}

void IndexCardsPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const auto& cards = _cards();
  const qint64 now = _now();
  for (int entry = _first; entry < _first + _count && entry < int(cards.size()); ++entry) {
    cards[std::size_t(entry)]->paint(p, cardRect(entry).topLeft(), now);
  }
}

int IndexCardsPage::entryAt(QPointF at) const {
  for (int entry = _first; entry < _first + _count; ++entry) {
    if (cardRect(entry).contains(at)) return entry;
  }
  return -1;
}

void IndexCardsPage::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? entryAt(event->position()) : -1;
  event->accept();
}

void IndexCardsPage::mouseReleaseEvent(QMouseEvent* event) {
  const int entry = event->button() == Qt::LeftButton ? entryAt(event->position()) : -1;
  const bool tap = entry >= 0 && entry == _pressed;
  _pressed = -1;
  if (tap && _onTap) _onTap(entry);
}

}  // namespace qorvi::module::market
