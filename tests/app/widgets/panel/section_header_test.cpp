// The security detail's section title bar: the click over its blank parts,
// the arrow at the right end with or without a subtitle, and how it draws in
// both themes.
#include "app/widgets/panel/section_header.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/section_header_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

QColor over(const QColor& c, const QColor& bg) {
  const qreal a = c.alphaF();
  return QColor::fromRgbF(c.redF() * a + bg.redF() * (1 - a), c.greenF() * a + bg.greenF() * (1 - a),
                          c.blueF() * a + bg.blueF() * (1 - a));
}

bool near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

int countNear(const QImage& image, const QRectF& area, const QColor& colour, int tolerance = 40) {
  int n = 0;
  const QRect r = area.toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += near(image.pixelColor(x, y), colour, tolerance);
  }
  return n;
}

TEST(SectionHeader, EveryPartOfTheBarTakesTheClick) {
  int taps = 0;
  SectionHeader header(QStringLiteral("资金流向"), QStringLiteral("更多"), [&] { ++taps; });
  header.resize(400, header.sizeHint().height());
  header.show();
  EXPECT_EQ(header.sizeHint().height(), 28 + 12);
  EXPECT_EQ(header.cursor().shape(), Qt::PointingHandCursor);
  const SectionHeader::Layout l = header.layout();
  // Title, the blank middle, subtitle, arrow.
  for (const QPointF at : {l.title.center(), QPointF(200, 14), l.subtitle.center(), l.arrow.center()}) {
    test::sendClick(&header, at);
  }
  EXPECT_EQ(taps, 4);
}

TEST(SectionHeader, AnEmptySubtitleKeepsTheArrowAtTheRightEnd) {
  SectionHeader with(QStringLiteral("资金流向"), QStringLiteral("近5日"), {});
  SectionHeader without(QStringLiteral("资金流向"), QString(), {});
  for (SectionHeader* h : {&with, &without}) h->resize(300, 40);
  EXPECT_EQ(with.layout().arrow, without.layout().arrow);
  EXPECT_NEAR(without.layout().arrow.right(), 300 - 12, 0.01);
  EXPECT_EQ(without.layout().subtitle.width(), 0);
  EXPECT_NEAR(without.layout().title.left(), 12, 0.01);
}

class SectionHeaderRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(SectionHeaderRender, BandLinesAndTexts) {
  const theme::CustomColor& palette = theme::AppTheme::of(nullptr).color();
  const theme::SectionHeaderStyle s = theme::SectionHeaderStyle::build(palette);
  SectionHeader header(QStringLiteral("资金流向"), QStringLiteral("近5日"), {});
  header.resize(360, 40);
  QImage image(header.size(), QImage::Format_ARGB32);
  image.fill(palette.background);
  header.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const QColor band = over(s.band, palette.background);
  const SectionHeader::Layout l = header.layout();

  const QStringList texts = test::textsOf(test::paintedTexts(&header));
  EXPECT_TRUE(texts.contains(QStringLiteral("资金流向"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("近5日"))) << texts.join(u'|').toStdString();
  // The band over the background at 40 %, the divider at the top and the bottom edge of the bar.
  EXPECT_TRUE(near(image.pixelColor(200, 14), over(s.band, palette.background), 6));
  EXPECT_TRUE(near(image.pixelColor(200, 0), over(s.line, over(s.band, palette.background)), 12));
  EXPECT_TRUE(near(image.pixelColor(200, 27), over(s.line, over(s.band, palette.background)), 12));
  // Below the bar: nothing painted.
  EXPECT_TRUE(near(image.pixelColor(200, 34), palette.background, 2));
  EXPECT_GT(countNear(image, l.title, over(palette.primaryText, band)), 10);
  EXPECT_GT(countNear(image, l.subtitle, over(palette.tertiaryText, band)), 3);
  EXPECT_GT(countNear(image, l.arrow, over(palette.tertiaryText, band)), 3);
}

INSTANTIATE_TEST_SUITE_P(Themes, SectionHeaderRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::ui
