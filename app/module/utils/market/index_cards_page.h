// One page of the index carousel's card row: up to three cards spread over
// the width with the free space between them, painted from the carousel's
// card items; a tap on a card is handed to the carousel by entry.
#pragma once

#include "app_theme/index_slides_style.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::module::market {

class IndexCard;

class IndexCardsPage final : public QWidget {
  Q_OBJECT

public:
  using CardsSource = std::function<const std::vector<std::unique_ptr<IndexCard>>&()>;
  using Now = std::function<qint64()>;

  // Entries [first, first + count) of the carousel's cards.
  IndexCardsPage(int first, int count, CardsSource cards, Now now, std::function<void(int entry)> onTap,
                 QWidget* parent = nullptr);

  [[nodiscard]] int first() const { return _first; }
  [[nodiscard]] int count() const { return _count; }
  // The card of an entry of this page, in page coordinates; empty for others.
  [[nodiscard]] QRectF cardRect(int entry) const;
  // The page's height for cards of `cardHeight`.
  [[nodiscard]] static int heightFor(qreal cardHeight, const theme::IndexSlidesStyle& style);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int entryAt(QPointF at) const;

  int _first;
  int _count;
  CardsSource _cards;
  Now _now;
  std::function<void(int)> _onTap;
  theme::IndexSlidesStyle _style;
  int _pressed = -1;
};

}  // namespace qorvi::module::market
