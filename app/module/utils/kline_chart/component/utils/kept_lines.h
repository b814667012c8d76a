// Horizontal lines as the raster engine strokes them, from kept strips.
//
// The engine strokes a thin line pixel by pixel, every pixel its own blend,
// and the grid draws dozens of lines across the whole chart on every frame:
// a third of a frame's work. A row of lines at one height is stroked once
// onto a transparent strip, at the same place within a device pixel, and the
// strip is blended where the row goes. Blending a strip pixel (the stroker's
// colour times its coverage, premultiplied) is the same sum the stroker
// makes on the target, so the target gets the same pixels.
//
// A whole-number device pixel ratio strokes the strip at that scale, so a
// screen at 2 keeps its rows too; the pen must stay one device pixel wide
// or less there.
//
// Drawn directly instead: without a manager, on another engine, under a
// transform other than a translation and such a scale, with an opacity or
// another composition, with a pen other than a solid one or wider than a
// device pixel, or when the lines are not one horizontal row.
#pragma once

#include <QLineF>

class QPainter;

namespace qorvi::kline {

class RenderCacheManager;

// `lines` in the painter's coordinates, with its pen and antialiasing.
void drawKeptHorizontalLines(QPainter& painter, RenderCacheManager* manager, const QLineF* lines, int count);
// The same for one column of vertical lines (a cross line's dashes).
void drawKeptVerticalLines(QPainter& painter, RenderCacheManager* manager, const QLineF* lines, int count);
inline void drawKeptHorizontalLine(QPainter& painter, RenderCacheManager* manager, const QLineF& line) {
  drawKeptHorizontalLines(painter, manager, &line, 1);
}

}  // namespace qorvi::kline
