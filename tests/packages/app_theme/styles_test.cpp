// The component style tables of each theme: every colour role resolves to
// its palette slot of that theme's own palette (the desktop themes' copies,
// not the base palettes), and the theme in force hands out its tables.
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace qorvi::theme;

QColor atOpacity(QColor c, qreal opacity) {
  c.setAlphaF(c.alphaF() * opacity);
  return c;
}

TEST(Styles, ColourRolesResolveToTheirPaletteSlotsInEveryTheme) {
  struct Role {
    const char* name;
    std::function<QColor(const Styles&)> role;
    std::function<QColor(const CustomColor&)> slot;
  };
  const Role roles[] = {
      {"menu.panelBg", [](const Styles& s) { return s.menu.panelBg; },
       [](const CustomColor& c) { return c.panelBackground; }},
      {"menu.itemBgOver", [](const Styles& s) { return s.menu.itemBgOver; },
       [](const CustomColor& c) { return atOpacity(c.extra17, 0.3); }},
      {"menu.separatorFg", [](const Styles& s) { return s.menu.separatorFg; },
       [](const CustomColor& c) { return c.primaryDivider; }},
      {"choiceMenu.itemBgOver", [](const Styles& s) { return s.choiceMenu.itemBgOver; },
       [](const CustomColor& c) { return atOpacity(c.extra17, 0.3); }},
      {"dialogAction.cancelBorder", [](const Styles& s) { return s.dialogAction.cancelBorder; },
       [](const CustomColor& c) { return c.extra17; }},
      {"dialog.iconTint", [](const Styles& s) { return s.dialog.iconTint; },
       [](const CustomColor& c) { return c.orange; }},
      {"primaryButton.disabledBg", [](const Styles& s) { return s.primaryButton.disabledBg; },
       [](const CustomColor& c) { return c.extra13; }},
      {"loadingButton.disabledBg", [](const Styles& s) { return s.loadingButton.disabledBg; },
       [](const CustomColor& c) { return c.extra13; }},
      {"skeleton.fg", [](const Styles& s) { return s.skeleton.fg; },
       [](const CustomColor& c) { return c.extra12; }},
      {"loading.background", [](const Styles& s) { return s.loading.background; },
       [](const CustomColor& c) { return c.maskBackground; }},
      {"barLineChart.highlight", [](const Styles& s) { return s.barLineChart.highlight; },
       [](const CustomColor& c) { return c.highlightText; }},
      {"barLineChart.grid", [](const Styles& s) { return s.barLineChart.grid; },
       [](const CustomColor& c) { return c.secondaryDivider; }},
      {"barLineChart.headerBg", [](const Styles& s) { return s.barLineChart.headerBg; },
       [](const CustomColor& c) { return c.extra12; }},
      {"barLineChart.tableBg", [](const Styles& s) { return s.barLineChart.tableBg; },
       [](const CustomColor& c) { return c.contentBackground; }},
      {"pieChart.fallbackColors[0]", [](const Styles& s) { return s.pieChart.fallbackColors.at(0); },
       [](const CustomColor& c) { return c.systemBlue; }},
  };
  for (const ThemeType* type : {&lightTheme(), &darkTheme(), &pcLightTheme(), &pcDarkTheme()}) {
    const auto built = type->theme();
    for (const Role& r : roles) {
      EXPECT_EQ(r.role(built->styles()), r.slot(built->color())) << r.name << " in " << type->name().toStdString();
    }
  }
  // The desktop light theme's own divider, not its base palette's 0xFFEEEEEE.
  EXPECT_EQ(PcLightTheme().styles().menu.separatorFg, QColor::fromRgba(0xFFDDDDDD));
  EXPECT_EQ(PcDarkTheme().styles().menu.itemBgOver, atOpacity(QColor::fromRgba(0xFF35363D), 0.3));
}

// WCAG contrast of `fg` drawn over `bg` (a translucent text blends into it).
double contrast(QColor fg, const QColor& bg) {
  const double a = fg.alphaF();
  fg = QColor::fromRgbF(float(fg.redF() * a + bg.redF() * (1 - a)), float(fg.greenF() * a + bg.greenF() * (1 - a)),
                        float(fg.blueF() * a + bg.blueF() * (1 - a)));
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double l1 = luminance(fg);
  const double l2 = luminance(bg);
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// Text laid on a background role reads at a contrast of at least 4.5:1 in
// both desktop themes.
TEST(Styles, TextOnItsBackgroundsIsReadableInBothDesktopThemes) {
  for (const ThemeType* type : {&pcLightTheme(), &pcDarkTheme()}) {
    const auto built = type->theme();
    const Styles& s = built->styles();
    EXPECT_GE(contrast(s.hotKeyDescription.textFg, s.hotKeyDescription.stripeBg), 4.5) << type->name().toStdString();
  }
}

TEST(Styles, TheThemeInForceHandsOutItsTables) {
  AppTheme::Options o;
  o.defaultThemeType = &pcLightTheme();
  o.defaultLightTheme = &pcLightTheme();
  o.defaultDarkTheme = &pcDarkTheme();
  o.applyToApplication = false;
  AppTheme theme(std::move(o));
  theme.setThemeType(pcLightTheme());
  EXPECT_EQ(theme.styles().menu.panelBg, theme.color().panelBackground);
  theme.setThemeType(pcDarkTheme());
  EXPECT_EQ(theme.styles().menu.panelBg, QColor::fromRgba(0xFF262830));
}

}  // namespace
