// The palettes of the four themes against their published values, and the
// colour pickers that follow the rise/fall reversal.
#include "app_theme/color_type.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace qorvi::theme;

struct Golden {
  const char* name;
  QColor CustomColor::*member;
  QRgb dark, white, pcDark, pcLight;
};

// Columns: DarkTheme, WhiteTheme, PcDarkTheme, PcLightTheme.
const Golden kGolden[] = {
      {"primary", &CustomColor::primary, 0xFFF54345, 0xFFE92424, 0xFFF54345, 0xFFE92424},
      {"secondary", &CustomColor::secondary, 0xFFBC965F, 0xFFBC935C, 0xFFBC965F, 0xFFBC935C},
      {"raise", &CustomColor::raise, 0xFFF13E3A, 0xFFEB3838, 0xFFF03636, 0xFFE63838},
      {"fall", &CustomColor::fall, 0xFF04933D, 0xFF00A93B, 0xFF16A74E, 0xFF009F38},
      {"flat", &CustomColor::flat, 0xFF81868F, 0xFF898E97, 0xFF81868F, 0xFF898E97},
      {"blue", &CustomColor::blue, 0xFF417FEA, 0xFF007AFF, 0xFF417FEA, 0xFF007AFF},
      {"coral", &CustomColor::coral, 0xFFFF804F, 0xFFFF7540, 0xFFFF804F, 0xFFFF7540},
      {"background", &CustomColor::background, 0xFF14161A, 0xFFF8F8F8, 0xFF14161A, 0xFFF8F8F8},
      {"contentBackground", &CustomColor::contentBackground, 0xFF1B1D24, 0xFFFFFFFF, 0xFF1B1D24, 0xFFFFFFFF},
      {"tintBackground", &CustomColor::tintBackground, 0x26BC965F, 0xFFF5FAFC, 0x26BC965F, 0xE6F5FAFC},
      {"hoverBackground", &CustomColor::hoverBackground, 0x8035363D, 0xFFF8F8F8, 0xFF25262E, 0xFFF8F8F8},
      {"placeholderBackground", &CustomColor::placeholderBackground, 0xFF81868F, 0xFFF3F3F3, 0xFF81868F, 0xFFF3F3F3},
      {"panelBackground", &CustomColor::panelBackground, 0xFF262830, 0xFFFFFFFF, 0xFF262830, 0xFFFFFFFF},
      {"maskBackground", &CustomColor::maskBackground, 0xBB35363D, 0xA6000000, 0xBB35363D, 0xA6000000},
      {"primaryText", &CustomColor::primaryText, 0xD8FFFFFF, 0xFF181818, 0xD8FFFFFF, 0xFF181818},
      {"secondaryText", &CustomColor::secondaryText, 0xA5FFFFFF, 0xFF666666, 0xA5FFFFFF, 0xFF666666},
      {"tertiaryText", &CustomColor::tertiaryText, 0x72FFFFFF, 0xFF999999, 0x72FFFFFF, 0xFF999999},
      {"remarksText", &CustomColor::remarksText, 0x4DFFFFFF, 0xFFB9B9B9, 0x4DFFFFFF, 0xFFB9B9B9},
      {"buttonText", &CustomColor::buttonText, 0xD8FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
      {"highlightText", &CustomColor::highlightText, 0xFFF54345, 0xFFE92424, 0xFFF54345, 0xFFE92424},
      {"accentText", &CustomColor::accentText, 0xFFBC965F, 0xFFBC935C, 0xFFBC965F, 0xFFBC935C},
      {"warningText", &CustomColor::warningText, 0xFFF29B41, 0xFFF1922E, 0xFFF29B41, 0xFFF1922E},
      {"primaryDivider", &CustomColor::primaryDivider, 0xFF0D0F11, 0xFFEEEEEE, 0xFF0D0F11, 0xFFDDDDDD},
      {"secondaryDivider", &CustomColor::secondaryDivider, 0xFF35363D, 0x8BEEEEEE, 0xFF25262E, 0xFFF0F0F0},
      {"orange", &CustomColor::orange, 0xFFF29B41, 0xFFF1922E, 0xFFF29B41, 0xFFF1922E},
      {"lightRed", &CustomColor::lightRed, 0xFFEF6666, 0xFFEF6666, 0xFFEF6666, 0xFFEF6666},
      {"lightGreen", &CustomColor::lightGreen, 0xFF69C276, 0xFF69C276, 0xFF69C276, 0xFF69C276},
      {"grey", &CustomColor::grey, 0xFF81868F, 0xFF666666, 0xFF81868F, 0xFF666666},
      {"gold", &CustomColor::gold, 0xFFD2A257, 0xFFD2A257, 0xFFD2A257, 0xFFD2A257},
      {"cyan", &CustomColor::cyan, 0xFF00C0CC, 0xFF00C0CC, 0xFF00C0CC, 0xFF00C0CC},
      {"steelBlue", &CustomColor::steelBlue, 0xFF7594D0, 0xFF7594D0, 0xFF7594D0, 0xFF7594D0},
      {"royalBlue", &CustomColor::royalBlue, 0xFF5A86DC, 0xFF5A86DC, 0xFF5A86DC, 0xFF5A86DC},
      {"purple", &CustomColor::purple, 0xFFB884E6, 0xFFB884E6, 0xFFB884E6, 0xFFB884E6},
      {"taupe", &CustomColor::taupe, 0xFFA18A8A, 0xFFA18A8A, 0xFFA18A8A, 0xFFA18A8A},
      {"extra11", &CustomColor::extra11, 0x1AF54345, 0x0FE92424, 0x1AF54345, 0x0FE92424},
      {"systemBlue", &CustomColor::systemBlue, 0xFF007AFF, 0xFF007AFF, 0xFF007AFF, 0xFF007AFF},
      {"skyBlue", &CustomColor::skyBlue, 0xFF4DA3F8, 0xFF4DA3F8, 0xFF4DA3F8, 0xFF4DA3F8},
      {"emerald", &CustomColor::emerald, 0xFF18B078, 0xFF18B078, 0xFF18B078, 0xFF18B078},
      {"red", &CustomColor::red, 0xFFF54345, 0xFFF54345, 0xFFF54345, 0xFFF54345},
      {"extra12", &CustomColor::extra12, 0xFF262830, 0xFFF4F6F7, 0xFF262830, 0xFFF4F6F7},
      {"extra13", &CustomColor::extra13, 0xFF592B2F, 0xFFF8BDBD, 0xFF592B2F, 0xFFF8BDBD},
      {"extra14", &CustomColor::extra14, 0xCCF54346, 0xCCE92424, 0xCCF54346, 0xCCE92424},
      {"extra15", &CustomColor::extra15, 0xFFBC965F, 0xFFBC935C, 0xFFBC965F, 0xFFBC935C},
      {"extra16", &CustomColor::extra16, 0xFF332228, 0xFFFEEEEE, 0xFF332228, 0xFFFEEEEE},
      {"extra17", &CustomColor::extra17, 0xFF35363D, 0xFFDDDDDD, 0xFF35363D, 0xFFDDDDDD},
      {"extra18", &CustomColor::extra18, 0xFF453425, 0xFFFFECD8, 0xFF453425, 0xFFFFECD8},
      {"extra19", &CustomColor::extra19, 0xFF212E3F, 0xFFE5F2FF, 0xFF212E3F, 0xFFE5F2FF},
      {"extra20", &CustomColor::extra20, 0xFF35363D, 0xFF35363D, 0xFF1D1F27, 0xFFFCFCFC},
      {"extra21", &CustomColor::extra21, 0xFF35363D, 0xFF35363D, 0xFF151924, 0xFFF5FAFF},
      {"extra22", &CustomColor::extra22, 0xFF35363D, 0xFF35363D, 0xFF171B27, 0xFFF2F7FC},
      {"extra23", &CustomColor::extra23, 0xFF35363D, 0xFF35363D, 0xFF1A1A1E, 0xFFFFFBF7},
      {"extra24", &CustomColor::extra24, 0xFF35363D, 0xFF35363D, 0xFF1C1C20, 0xFFFCF8F4},
      {"extra25", &CustomColor::extra25, 0xFF35363D, 0xFF35363D, 0xFF3C3D45, 0xFFD9D9D9},
};

TEST(Palette, EveryColourOfTheFourThemesHasItsPublishedValue) {
  const CustomColor pcDark = PcDarkTheme::palette();
  const CustomColor pcLight = PcLightTheme::palette();
  ASSERT_EQ(std::size(kGolden), 53u);
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(((*darkColor()).*g.member).rgba(), g.dark);
    EXPECT_EQ(((*lightColor()).*g.member).rgba(), g.white);
    EXPECT_EQ((pcDark.*g.member).rgba(), g.pcDark);
    EXPECT_EQ((pcLight.*g.member).rgba(), g.pcLight);
  }
}

TEST(Palette, DesktopBuildsMakeFreshPalettesAndPackageBuildsShareOne) {
  const auto a = pcLightTheme().theme();
  const auto b = pcLightTheme().theme();
  EXPECT_NE(&a->color(), &b->color());
  EXPECT_EQ(a->color().extra25.rgba(), 0xFFD9D9D9u);
  const auto w1 = lightTheme().theme();
  const auto w2 = lightTheme().theme();
  EXPECT_EQ(&w1->color(), &w2->color());
  EXPECT_EQ(&w1->color(), lightColor().get());
}

TEST(Palette, DesktopThemeSettingsComeFromTheBasePalette) {
  const auto light = pcLightTheme().theme();
  // The divider of the settings is the base palette's, not the copy's.
  EXPECT_EQ(light->themeData().dividerColor.rgba(), 0xFFEEEEEEu);
  EXPECT_EQ(light->color().primaryDivider.rgba(), 0xFFDDDDDDu);
  EXPECT_EQ(light->themeData().fontFamily, QStringLiteral("qorvi"));
  // Both desktop themes use the light palette's scroll-bar colour at 0.8.
  const auto dark = pcDarkTheme().theme();
  EXPECT_EQ(dark->themeData().scrollbarThumb, light->themeData().scrollbarThumb);
  EXPECT_EQ(light->themeData().scrollbarThumb.rgb(), QColor(0xDD, 0xDD, 0xDD).rgb());
  EXPECT_NEAR(light->themeData().scrollbarThumb.alphaF(), 0.8, 0.01);
  EXPECT_FALSE(dark->themeData().primary.has_value());
  EXPECT_EQ(dark->themeData().brightness, Brightness::dark);
}

TEST(Palette, CopyWithReplacesOnlyTheGivenColoursAndStartsUnreversed) {
  CustomColor base = *lightColor();
  base.reverse = true;
  const CustomColor copy = base.copyWith({.primary = 0xFF000001});
  EXPECT_FALSE(copy.reverse);
  EXPECT_EQ(copy.primary.rgba(), 0xFF000001u);
  EXPECT_EQ(copy.secondary, base.secondary);
  EXPECT_EQ(copy.extra20.rgba(), CustomColor::kDefaultExtra);
}

TEST(Palette, RaiseFallPicksByDirectionAndReversal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* label;
    std::optional<double> value;
    bool reverse;
    QColor CustomColor::*expected;
  };
  const Case cases[] = {
      {"null", std::nullopt, false, &CustomColor::flat},
      {"null reversed", std::nullopt, true, &CustomColor::flat},
      {"0", 0, false, &CustomColor::flat},
      {"0 reversed", 0, true, &CustomColor::flat},
      {"-0.0", -0.0, false, &CustomColor::flat},
      {"-0.0 reversed", -0.0, true, &CustomColor::flat},
      {"0.01", 0.01, false, &CustomColor::raise},
      {"0.01 reversed", 0.01, true, &CustomColor::fall},
      {"-3", -3, false, &CustomColor::fall},
      {"-3 reversed", -3, true, &CustomColor::raise},
      {"NaN", nan, false, &CustomColor::flat},
      {"NaN reversed", nan, true, &CustomColor::flat},
      {"+inf", inf, false, &CustomColor::flat},
      {"+inf reversed", inf, true, &CustomColor::flat},
      {"-inf", -inf, false, &CustomColor::flat},
      {"-inf reversed", -inf, true, &CustomColor::flat},
  };
  CustomColor palette = PcLightTheme::palette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    palette.reverse = c.reverse;
    EXPECT_EQ(&palette.raiseFall(c.value), &(palette.*c.expected));
  }
}

TEST(Palette, ColorTypeResolvesByNameAndRiseFallFollowTheReversal) {
  CustomColor palette = PcDarkTheme::palette();
  EXPECT_EQ(toColor(ColorType::primaryText, palette), palette.primaryText);
  EXPECT_EQ(toColor(ColorType::extra15, palette), palette.extra15);
  EXPECT_EQ(toColor(ColorType::red, palette), palette.red);
  EXPECT_EQ(toColor(ColorType::raise, palette), palette.raise);
  palette.reverse = true;
  EXPECT_EQ(toColor(ColorType::raise, palette), palette.fall);
  EXPECT_EQ(toColor(ColorType::fall, palette), palette.raise);
  // Every value names the palette colour of the same name.
  for (int i = 0; i < kColorTypeCount; ++i) {
    const auto type = static_cast<ColorType>(i);
    const QString name = colorTypeName(type);
    EXPECT_EQ(colorTypeByName(name), type) << name.toStdString();
    if (type != ColorType::raise && type != ColorType::fall) {
      const auto golden = std::find_if(std::begin(kGolden), std::end(kGolden),
                                       [&](const Golden& g) { return name == QLatin1String(g.name); });
      ASSERT_NE(golden, std::end(kGolden)) << name.toStdString();
      EXPECT_EQ(toColor(type, palette), palette.*(golden->member));
    }
  }
  EXPECT_EQ(colorTypeByName(QStringLiteral("secondary")), std::nullopt);
}

}  // namespace
