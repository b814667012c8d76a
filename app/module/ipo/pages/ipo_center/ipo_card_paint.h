// The card pieces the subscribable and to-be-listed lists share: the card
// panel, the name, the market and code line, and the label and value rows
// (label a third of the width, value two thirds). Sizes from the centre's
// style table.
#pragma once

#include "app_theme/ipo_center_style.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace qorvi::module::ipo {

// The card of row `box` (the row includes the gap below the card).
[[nodiscard]] QRectF cardRect(const QRectF& box, const theme::IpoCenterStyle& s);
[[nodiscard]] QFont cardNameFont(const QFont& base, const theme::IpoCenterStyle& s);
void paintCardPanel(QPainter& p, const QRectF& card, const theme::IpoCenterStyle& s, bool hovered);
// The name lines from the card's top edge; gives the bottom of the last line.
qreal paintCardName(QPainter& p, const QRectF& inner, const QStringList& lines, const QFont& font,
                    const theme::IpoCenterStyle& s);
// The market glyph (or the market badge with `badge`) and the code; gives the bottom of the line.
qreal paintCardCode(QPainter& p, qreal top, const QRectF& inner, const QString& symbol, const QFont& base,
                    const theme::IpoCenterStyle& s, bool badge);
// A label and value row at `top`; `value` painted by the caller when empty.
void paintCardInfo(QPainter& p, const QRectF& row, const QString& label, const QString& value, const QColor& valueColor,
                   const QFont& base, const theme::IpoCenterStyle& s);
// Where a row's value goes.
[[nodiscard]] QRectF cardInfoValueRect(const QRectF& row);

}  // namespace qorvi::module::ipo
