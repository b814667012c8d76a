// The component style tables of each theme: every colour role resolves to
// its palette slot of that theme's own palette (the desktop themes' copies,
// not the base palettes), and the theme in force hands out its tables.
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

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
