// The rise/fall backing: the bid half left and the ask half right, faint, in
// both themes and with the user's rise/fall swap.
#include "app/module/utils/handicap/handicap_background.h"

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace qorvi;
using namespace qorvi::module::handicap;

namespace {

// The backing composed over the theme's content background, as on a page.
QImage render(HandicapBackground& view, QColor base) {
  QImage image(view.size(), QImage::Format_ARGB32);
  image.fill(base);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

QColor over(QColor base, QColor tint, qreal alpha) {
  auto mix = [&](int b, int t) { return qRound(b * (1 - alpha) + t * alpha); };
  return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue()));
}

bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
         std::abs(a.blue() - b.blue()) <= 1;
}

}  // namespace

TEST(HandicapBackgroundTest, BidHalfLeftAskHalfRightInBothThemesAndSwapped) {
  theme::AppTheme& t = theme::AppTheme::instance();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    for (bool swapped : {false, true}) {
      SCOPED_TRACE(type->name().toStdString() + (swapped ? " swapped" : ""));
      t.setThemeType(*type);
      t.setReverseRaiseFallColor(swapped);
      HandicapBackground view;
      view.resize(200, 24);
      const QColor base = t.color().contentBackground;
      const QImage image = render(view, base);
      const QColor bid = swapped ? t.color().fall : t.color().raise;
      const QColor ask = swapped ? t.color().raise : t.color().fall;
      EXPECT_TRUE(near(image.pixelColor(10, 12), over(base, bid, 0.04)));
      EXPECT_TRUE(near(image.pixelColor(99, 12), over(base, bid, 0.04)));
      EXPECT_TRUE(near(image.pixelColor(100, 12), over(base, ask, 0.04)));
      EXPECT_TRUE(near(image.pixelColor(190, 12), over(base, ask, 0.04)));
      EXPECT_NE(image.pixelColor(10, 12), image.pixelColor(190, 12));
    }
  }
  t.setReverseRaiseFallColor(false);
}
