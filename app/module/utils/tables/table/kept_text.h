// Short cell texts the tables paint through elements of their own (status
// texts, the buttons of an order row) laid out once and drawn from the kept
// layout on every later paint: a live table repaints the same few texts every
// frame, and shaping them again each time was most of its paint.
//
// A layout is kept by text and font (family, size, weight: the theme's font
// included) and shared by every cell showing that text. Like drawText's own it
// is in logical coordinates, so one layout serves every device scale; the pen
// (colour) is the painter's at each draw. The text lands where the painter's
// drawText with the same box and alignment puts it, to the pixel.
// A printer, a PDF or a recorder is given the plain text. Painting thread
// only.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace qorvi::module::tables {

// Draws `text` in `box` like painter.drawText(box, alignment, text), in the
// painter's pen, with `font` (set on the painter).
void drawKeptText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text,
                  const QFont& font);
// The advance of `text` in `font` (QFontMetricsF's), kept with its layout.
[[nodiscard]] qreal keptTextWidth(QPainter& painter, const QString& text, const QFont& font);

// Off: every text is laid out on each paint (the tests' reference). On by
// default.
void setKeepTexts(bool on);
// Layouts made since start (tests).
[[nodiscard]] quint64 keptTextsMade();

}  // namespace qorvi::module::tables
