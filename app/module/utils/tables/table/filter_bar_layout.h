// The bar over the order and position tables: refresh and export at the
// start, the stock filter at the end (its title as wide as the card leaves
// beyond `stockSelectReserve`), and the scrolling strip of choices between.
#pragma once

#include <QtGlobal>

class QScrollArea;
class QWidget;

namespace qorvi::module {
class StockSelect;
}

namespace qorvi::module::tables {

struct FilterBarMetrics {
  qreal height = 32;
  qreal leading = 12;
  qreal gap = 12;
  qreal stockSelectReserve = 400;
};

// The horizontally scrolling strip that holds a bar's choices, on the card's
// colour.
[[nodiscard]] QScrollArea* makeFilterStrip(QWidget* parent);

// Places the bar's parts across `width`; `exporter` and `stocks` may be null.
void layoutFilterBar(int width, const FilterBarMetrics& metrics, QWidget* refresh, QWidget* exporter, QWidget* strip,
                     StockSelect* stocks);

// Places `tip` (may be null) across the bottom of a card `width` × `height`
// at its own height; gives where the rows above it end.
[[nodiscard]] int layoutBottomTip(QWidget* tip, int width, int height);

}  // namespace qorvi::module::tables
