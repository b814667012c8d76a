// One visible row of a GridView: its cells as the model gave them, with the
// shaped texts ready to draw. Kept until the row is marked dirty or the
// element is handed to another row.
#pragma once

#include <QRectF>

#include "app/widgets/table/cell_text_image.h"
#include "app/widgets/table/figure_run.h"
#include "app/widgets/table/grid_cell.h"

#include <QFont>
#include <QGlyphRun>
#include <QSizeF>
#include <QStaticText>
#include <optional>
#include <vector>

namespace qorvi::table {

struct CellSlot {
  GridCell cell;
  // Shaped when first painted: a wide row lays out every column, but only
  // the columns in view are ever drawn.
  QStaticText text;
  // A figure that fits its column: placed glyph by glyph instead (`text`
  // unused), with the unit after it (万, 亿) in the font that draws it.
  FigureRun figure;
  bool isFigure = false;
  QSizeF textSize;
  QFont font;
  bool prepared = false;
  // The shaped text's pixels, blitted while the cell stays as it is.
  CellTextImage image;
};

struct RowElement {
  // -1: holds no row (the header element uses -1 too).
  int row = -1;
  // Laid out anew when painted (new row, theme, font, width).
  bool dirty = true;
  // The model may have changed some cells: the next frame compares them and
  // repaints only those that differ.
  bool stale = false;
  // Laid out before it came into view, or kept since it left it: the model
  // may have changed unseen, so its cells are compared with it before it
  // paints (the texts that stayed keep their shaping).
  bool recheck = false;
  // Part of the row (row coordinates) whose element changed in place.
  QRectF changedPart;
  QString identity;
  std::vector<CellSlot> cells;
};

}  // namespace qorvi::table
