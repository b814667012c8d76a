// The two-column figure tables of the my-account card (equivalent assets,
// money blocks): a label column and a right-aligned value column, 28-high
// rows under 1-pixel lines. Painted; the cards lay out and hit-test.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

#include "app_theme/asset_page_style.h"

namespace qorvi::module::main {

// The page's styles in the theme of `w`.
[[nodiscard]] theme::AssetPageStyles assetStyles(const QWidget* w);

// The box of row `row` in a table whose first line is at `top` (rows start
// below their line).
[[nodiscard]] QRectF figureRowRect(const theme::AssetTableStyle& st, qreal left, qreal top, int row);
// The height of `rows` rows with a line above each and one under the last.
[[nodiscard]] qreal figureTableHeight(const theme::AssetTableStyle& st, int rows);

// One row: its line above, the background, the label; the value when given.
void paintFigureRow(QPainter& p, const theme::AssetTableStyle& st, const QRectF& row, bool alternate,
                    const QString& label, const QString* value, const QWidget* context);
// The line under the last row.
void paintFigureLine(QPainter& p, const theme::AssetTableStyle& st, qreal left, qreal y, qreal width);

}  // namespace qorvi::module::main
