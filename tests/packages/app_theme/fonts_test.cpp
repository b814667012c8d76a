// Text styles of the themes and the application's font families.
#include "app_theme/custom_font.h"
#include "app_theme/fonts.h"
#include "app_theme/text_level.h"
#include "app_theme/themes.h"

#include <QFontInfo>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

using namespace qorvi::theme;

TEST(Fonts, TextStylesHaveTheirSizesWeightsAndLineHeights) {
  const CustomFont& f = *lightFont();
  struct Case {
    const char* label;
    TextStyle style;
    int size;
    std::optional<int> weight;
    qreal lineHeight;
  };
  const Case cases[] = {
      {"title", f.title(), 24, std::nullopt, 36},
      {"primary", f.primaryContent(), 15, 400, 22},
      {"primary bold", f.primaryContent(true), 15, 700, 22},
      {"secondary", f.secondaryContent(), 14, 400, 20},
      {"tertiary", f.tertiaryContent(), 13, 400, 18},
      {"remarks", f.remarks(), 12, 400, 16},
      {"remarks bold", f.remarks(std::nullopt, true), 12, 700, 16},
      {"emphasize", f.emphasize(), 16, 400, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.style.pixelSize, c.size);
    EXPECT_EQ(c.style.weight, c.weight);
    EXPECT_NEAR(c.style.lineHeight(), c.lineHeight, 1e-9);
    EXPECT_TRUE(c.style.families.isEmpty());
    EXPECT_FALSE(c.style.color.has_value());
  }
  EXPECT_EQ(f.remarks(QColor(Qt::red)).color, QColor(Qt::red));
}

TEST(Fonts, MergeLetsTheOtherStylesSettingsWin) {
  TextStyle base;
  base.pixelSize = 16;
  base.color = QColor(Qt::blue);
  TextStyle over;
  over.pixelSize = 12;
  const TextStyle merged = base.merge(over);
  EXPECT_EQ(merged.pixelSize, 12);
  EXPECT_EQ(merged.color, QColor(Qt::blue));
  EXPECT_EQ(merged.font().pixelSize(), 12);
}

TEST(Fonts, FamilyHelpersAndChineseFallback) {
  installFonts();
  EXPECT_EQ(addFontCallback({}).families, (QStringList{kFigureFamily, kChineseFamily}));
  TextStyle own;
  own.families = {QStringLiteral("Serif")};
  EXPECT_EQ(addFontCallback(own).families, (QStringList{QStringLiteral("Serif"), kFigureFamily, kChineseFamily}));
  EXPECT_EQ(themedFont({}).families.value(0), kFigureFamily);
  TextStyle sized;
  sized.pixelSize = 13;
  const TextStyle pc = pcThemedFont(sized);
  EXPECT_EQ(pc.families, QStringList{kDesktopFamily});
  EXPECT_EQ(pc.pixelSize, 13);
  // The application's names resolve to installed faces with the CJK face behind.
  EXPECT_TRUE(facesFor(kDesktopFamily).contains(kCjkFace, Qt::CaseInsensitive));
  EXPECT_TRUE(facesFor(kChineseFamily).contains(kCjkFace, Qt::CaseInsensitive));
  QFont desktop(kDesktopFamily);
  desktop.setPixelSize(14);
  EXPECT_NE(QFontInfo(desktop).family(), kDesktopFamily);
  EXPECT_TRUE(QFontDatabase::hasFamily(kCjkFace));
}

TEST(Fonts, LevelsAndBackgroundsNameTheirPaletteColours) {
  const CustomColor& p = *darkColor();
  EXPECT_EQ(textColor(TextLevel::teritary, p), p.tertiaryText);
  EXPECT_EQ(textColor(TextLevel::warning, p), p.warningText);
  EXPECT_EQ(backgroundColor(BackgroundType::mask, p), p.maskBackground);
  EXPECT_EQ(backgroundColor(BackgroundType::system, p), p.background);
}

}  // namespace
