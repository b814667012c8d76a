// The round mark of a radio choice in the chip groups: a ring at the style's
// scale of its square, with a dot inside while selected.
#pragma once

#include <QRectF>

class QPainter;

namespace qorvi::theme {
struct ChipGroupStyle;
}

namespace qorvi::ui {

// The mark's square: at the left edge of `item`, centred on its height.
[[nodiscard]] QRectF radioMarkRect(const QRectF& item, const theme::ChipGroupStyle& style);

void paintRadioMark(QPainter& painter, const QRectF& box, bool selected, const theme::ChipGroupStyle& style);

}  // namespace qorvi::ui
