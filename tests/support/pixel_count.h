// Counts the pixels of a rendered image that carry a colour, for render tests
// that check where a theme colour lands without comparing whole images.
//
//   EXPECT_GT(test::countNear(image, nameArea, palette.primaryText), 10);
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

namespace qorvi::test {

// Pixels of `image` inside `area` (clipped to the image) whose channel
// distances to `colour` add up to at most `tolerance`.
inline int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40) {
  int n = 0;
  const QRect box = area.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
               std::abs(c.blue() - colour.blue()) <=
           tolerance;
    }
  }
  return n;
}

}  // namespace qorvi::test
