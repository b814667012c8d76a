// The two-column figure tables of the my-account card (equivalent assets,
// money blocks): a label column and a right-aligned value column, 28-high
// rows under 1-pixel lines. Painted; the cards lay out and hit-test.
#pragma once

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QStaticText>
#include <QString>

class QPainter;
class QWidget;

#include "app_theme/asset_page_style.h"

namespace qorvi::module::main {

// The page's styles in the theme of `w`.
[[nodiscard]] theme::AssetPageStyles assetStyles(const QWidget* w);

// Texts laid out once and drawn again as they were: the cards repaint
// their rows on every change of the trading state, most texts unchanged.
class FigureTextCache final {
public:
  // `text` in `font`, cut with an ellipsis at `mode`'s end when wider than `width`.
  [[nodiscard]] const QStaticText& text(const QString& text, const QFont& font, qreal width,
                                        Qt::TextElideMode mode = Qt::ElideRight);

  // Fonts differ here only by size and weight (the widget's family).
  struct Key {
    QString text;
    int pixelSize;
    int weight;
    int width;
    Qt::TextElideMode mode;
    bool operator==(const Key&) const = default;
  };

private:
  QHash<Key, QStaticText> _texts;
};

[[nodiscard]] inline size_t qHash(const FigureTextCache::Key& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.pixelSize, k.weight, k.width, int(k.mode));
}

// Draws `text` in `box`, vertically centred, at the left or right.
void drawCachedText(QPainter& p, FigureTextCache& cache, const QRectF& box, Qt::Alignment horizontal,
                    const QString& text, const QFont& font, Qt::TextElideMode mode = Qt::ElideRight);

// The box of row `row` in a table whose first line is at `top` (rows start
// below their line).
[[nodiscard]] QRectF figureRowRect(const theme::AssetTableStyle& st, qreal left, qreal top, int row);
// The height of `rows` rows with a line above each and one under the last.
[[nodiscard]] qreal figureTableHeight(const theme::AssetTableStyle& st, int rows);

// One row: its line above, the background, the label; the value when given.
void paintFigureRow(QPainter& p, const theme::AssetTableStyle& st, const QRectF& row, bool alternate,
                    const QString& label, const QString* value, const QWidget* context, FigureTextCache& cache);
// The line under the last row.
void paintFigureLine(QPainter& p, const theme::AssetTableStyle& st, qreal left, qreal y, qreal width);

}  // namespace qorvi::module::main
