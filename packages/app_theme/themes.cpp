#include "app_theme/themes.h"

#include "app_theme/fonts.h"

namespace qorvi::theme {

namespace {

// lightColor()'s scroll-bar colour at 0.8 opacity; the dark desktop theme uses it too.
QColor desktopScrollbarColor() {
  QColor c = lightColor()->extra17;
  c.setAlphaF(0.8f);
  return c;
}

// What every theme takes from its palette.
ThemeData paletteData(Brightness brightness, const CustomColor& c, const QString& fontFamily) {
  ThemeData d;
  d.brightness = brightness;
  d.fontFamily = fontFamily;
  d.pageBackground = c.background;
  if (brightness == Brightness::light) d.primary = c.primary;
  d.dividerColor = c.primaryDivider;
  d.cursorColor = c.primary;
  d.appBarBackground = c.contentBackground;
  d.appBarForeground = c.primaryText;
  d.bottomSheetBackground = c.background;
  return d;
}

ThemeData packageData(Brightness brightness, const CustomColor& c) {
  ThemeData d = paletteData(brightness, c, kFigureFamily);
  if (brightness == Brightness::light) d.dividerThickness = 0;
  d.scrollbarThumb = c.extra17;
  d.scrollbarTrack = c.extra17;
  if (brightness == Brightness::light) d.textFallback = fontFamilyFallback();
  return d;
}

// The desktop builds take their settings from the base palette, not the copy
// (the light divider stays 0xFFEEEEEE although the copy has 0xFFDDDDDD).
ThemeData desktopData(Brightness brightness, const CustomColor& base) {
  ThemeData d = paletteData(brightness, base, kDesktopFamily);
  d.scrollbarThumb = desktopScrollbarColor();
  d.scrollbarTrack = desktopScrollbarColor();
  return d;
}

}  // namespace

WhiteTheme::WhiteTheme() : BaseTheme(packageData(Brightness::light, *lightColor()), lightColor(), lightFont()) {}

DarkTheme::DarkTheme() : BaseTheme(packageData(Brightness::dark, *darkColor()), darkColor(), darkFont()) {}

CustomColor PcLightTheme::palette() {
  return lightColor()->copyWith({
      .raise = 0xFFE63838,
      .fall = 0xFF009F38,
      .tintBackground = 0xE6F5FAFC,
      .hoverBackground = 0xFFF8F8F8,
      .primaryDivider = 0xFFDDDDDD,
      .secondaryDivider = 0xFFF0F0F0,
      .extra18 = 0xFFFFECD8,
      .extra19 = 0xFFE5F2FF,
      .extra20 = 0xFFFCFCFC,
      .extra21 = 0xFFF5FAFF,
      .extra22 = 0xFFF2F7FC,
      .extra23 = 0xFFFFFBF7,
      .extra24 = 0xFFFCF8F4,
      .extra25 = 0xFFD9D9D9,
  });
}

CustomColor PcDarkTheme::palette() {
  return darkColor()->copyWith({
      .raise = 0xFFF03636,
      .fall = 0xFF16A74E,
      .tintBackground = 0x26BC965F,
      .hoverBackground = 0xFF25262E,
      .buttonText = 0xFFFFFFFF,
      .secondaryDivider = 0xFF25262E,
      .extra18 = 0xFF453425,
      .extra19 = 0xFF212E3F,
      .extra20 = 0xFF1D1F27,
      .extra21 = 0xFF151924,
      .extra22 = 0xFF171B27,
      .extra23 = 0xFF1A1A1E,
      .extra24 = 0xFF1C1C20,
      .extra25 = 0xFF3C3D45,
  });
}

PcLightTheme::PcLightTheme()
    : BaseTheme(desktopData(Brightness::light, *lightColor()), std::make_shared<CustomColor>(palette()), lightFont()) {}

PcDarkTheme::PcDarkTheme()
    : BaseTheme(desktopData(Brightness::dark, *darkColor()), std::make_shared<CustomColor>(palette()), darkFont()) {}

const ThemeType& lightTheme() {
  static const LightThemeType type;
  return type;
}

const ThemeType& darkTheme() {
  static const DarkThemeType type;
  return type;
}

const ThemeType& pcLightTheme() {
  static const PcLightThemeType type;
  return type;
}

const ThemeType& pcDarkTheme() {
  static const PcDarkThemeType type;
  return type;
}

}  // namespace qorvi::theme
