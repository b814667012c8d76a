// The module title bar: its size with and without a second text, a long title
// kept whole, pointer input taken, and its colours painted in both themes.
#include "app/module/utils/handicap/handicap_module_desc.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::handicap {
namespace {

theme::AppTheme::Options themeOptionsHandicapModuleDesc() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

TEST(HandicapModuleDesc, TheTitleAloneOrFollowedByTheSecondTextInOneRun) {
  theme::AppTheme appTheme(themeOptionsHandicapModuleDesc());
  HandicapModuleDesc bare(QStringLiteral("财务指标"));
  HandicapModuleDesc both(QStringLiteral("财务指标"), QStringLiteral("（单位: 万港元）"));
  EXPECT_EQ(bare.sizeHint().height(), 28);
  EXPECT_EQ(both.sizeHint().height(), 28);
  EXPECT_GT(both.sizeHint().width(), bare.sizeHint().width());
  both.resize(400, 28);
  // One run of text (the painter may hand it over in script runs).
  EXPECT_EQ(qorvi::test::textsOf(qorvi::test::paintedTexts(&bare)).join(QString()), QStringLiteral("财务指标"));
  const std::vector<qorvi::test::PaintedText> painted = qorvi::test::paintedTexts(&both);
  EXPECT_EQ(qorvi::test::textsOf(painted).join(QString()), QStringLiteral("财务指标（单位: 万港元）"));
  EXPECT_NEAR(painted.front().rect.left(), 12, 1);
}

TEST(HandicapModuleDesc, ALayoutDoesNotCutALongTitle) {
  theme::AppTheme appTheme(themeOptionsHandicapModuleDesc());
  QWidget row;
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new HandicapModuleDesc(QStringLiteral("截至二零二六年十二月十八日止之综合财务状况表及附注摘要"));
  layout->addWidget(bar);
  row.resize(60, 28);
  row.show();
  EXPECT_GE(bar->width(), bar->sizeHint().width());
  const qorvi::test::PaintedText title = qorvi::test::paintedTexts(bar).front();
  EXPECT_LE(title.rect.right(), bar->width());
}

TEST(HandicapModuleDesc, PressesStopAtTheBar) {
  theme::AppTheme appTheme(themeOptionsHandicapModuleDesc());
  struct Parent final : QWidget {
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
  } parent;
  auto* bar = new HandicapModuleDesc(QStringLiteral("公司概况"), std::nullopt, &parent);
  parent.resize(300, 40);
  bar->setGeometry(0, 0, 300, 28);
  parent.show();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(150, 14));
  EXPECT_EQ(parent.presses, 0);
}

TEST(HandicapModuleDescRender, BordersAndTheFaintHeaderFillInBothThemes) {
  theme::AppTheme appTheme(themeOptionsHandicapModuleDesc());
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    HandicapModuleDesc bar(QStringLiteral("公司概况"));
    bar.resize(300, 28);
    // Onto a transparent image: the bar's own painting only.
    QImage img(bar.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    bar.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    const theme::ModuleTitleStyle& st = theme::QuoteDetailStyles::build(appTheme.color()).moduleTitle;
    EXPECT_EQ(img.pixelColor(290, 0).rgb(), st.border.rgb()) << type->name().toStdString();
    EXPECT_EQ(img.pixelColor(290, 27).rgb(), st.border.rgb()) << type->name().toStdString();
    // The inside: the header colour at 40 % over nothing.
    const QColor inside = img.pixelColor(290, 14);
    EXPECT_NEAR(inside.alphaF(), st.background.alphaF() * 0.4, 0.02) << type->name().toStdString();
    // The title's glyphs from 12 px in: far from the fill, near the text colour.
    bool inked = false;
    for (int x = 12; x < 80 && !inked; ++x) {
      for (int y = 6; y < 22 && !inked; ++y) {
        const QColor p = img.pixelColor(x, y);
        inked = p.alphaF() > 0.6 && std::abs(p.lightness() - st.textFg.lightness()) < 40;
      }
    }
    for (int x = 0; x < 12; ++x) EXPECT_EQ(img.pixelColor(x, 14), inside) << x;
    EXPECT_TRUE(inked) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::handicap
