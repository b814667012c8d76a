// What a widget paints as text, read off its paint calls rather than its
// pixels: each text with the rectangle its glyphs take (ascent to descent,
// start to end of the advance) in the widget's coordinates, clipped or not.
//
//   for (const test::PaintedText& t : test::paintedTexts(widget)) ...
//
// Only the widget's own painting is read (its children are widgets of their
// own); paintedTextsOfTree walks the visible widgets under a root.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace qorvi::test {

struct PaintedText {
  QString text;
  QRectF rect;         // in the painting widget's coordinates
  QWidget* widget = nullptr;
};

// The texts `widget` itself paints, in painting order.
[[nodiscard]] std::vector<PaintedText> paintedTexts(QWidget* widget);
// The texts of every visible widget under `root` (itself included), their
// rectangles in `root`'s coordinates.
[[nodiscard]] std::vector<PaintedText> paintedTextsOfTree(QWidget* root);
// Just the texts.
[[nodiscard]] QStringList textsOf(const std::vector<PaintedText>& painted);

}  // namespace qorvi::test
