// The card colours by list place, login state and theme, and the two badges.
#include "app_theme/account_tile_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class AccountTileStyleTest : public ::testing::Test {
protected:
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }
};

TEST_F(AccountTileStyleTest, SignedInCardsTakeThePairOfTheirPlaceSignedOutOnesAreGrey) {
  struct Case {
    const theme::ThemeType* type;
    int index;
    bool isLogin;
    QRgb start;
    QRgb end;
  };
  const Case cases[] = {
      {&theme::pcLightTheme(), 0, true, 0xFFF24C45, 0xFFF56B3C},
      {&theme::pcLightTheme(), 1, true, 0xFFA18A8A, 0xFFB8A2A2},
      {&theme::pcLightTheme(), 5, true, 0xFF7594D0, 0xFF8EA9DF},
      {&theme::pcLightTheme(), 6, true, 0xFFF24C45, 0xFFF56B3C},   // the seventh repeats the first
      {&theme::pcLightTheme(), -1, true, 0xFFF24C45, 0xFFF56B3C},  // not in the list
      {&theme::pcLightTheme(), 10, true, 0xFF00C0CC, 0xFF1AD6E2},
      {&theme::pcLightTheme(), 3, false, 0xFFEEEEEE, 0xFFF4F6F7},
      {&theme::pcLightTheme(), -1, false, 0xFFEEEEEE, 0xFFF4F6F7},
      {&theme::pcDarkTheme(), 2, true, 0xFFF1922E, 0xFFF9AC5E},
      {&theme::pcDarkTheme(), 0, false, 0xFF464A56, 0xFF464A56},  // flat in the dark
  };
  theme::AppTheme& t = theme::AppTheme::instance();
  for (const Case& c : cases) {
    t.setThemeType(*c.type);
    const theme::AccountTileStyle s = theme::AccountTileStyle::background(t, c.index, c.isLogin);
    EXPECT_EQ(s.start.rgba(), c.start) << c.index << c.isLogin << c.type->name().toStdString();
    EXPECT_EQ(s.end.rgba(), c.end) << c.index << c.isLogin << c.type->name().toStdString();
  }
}

TEST_F(AccountTileStyleTest, BadgesAreGoldWhenSignedInAndGreyWithWhiteTextOtherwise) {
  const theme::AccountBadgeStyle in = theme::AccountBadgeStyle::logined();
  ASSERT_TRUE(in.hasGradient());
  EXPECT_EQ(in.gradientStart->rgb(), 0xFFFFDEAC);
  EXPECT_EQ(in.gradientEnd->rgb(), 0xFFEFC37F);
  EXPECT_EQ(in.text.rgb(), 0xFFB68D56);
  const theme::AccountBadgeStyle out = theme::AccountBadgeStyle::unlogined();
  EXPECT_FALSE(out.hasGradient());
  EXPECT_EQ(out.fill.rgb(), 0xFFB4B4B4);
  EXPECT_EQ(out.text.rgb(), 0xFFFFFFFF);
}

}  // namespace
}  // namespace qorvi::module
