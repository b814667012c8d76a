// The engine's registry of theme kinds: first registration of a name wins.
#include "app_theme/base_theme.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi::theme;

// As in the application, the desktop kinds are made before anything touches
// the package's own (every test body runs after this).
const bool kDesktopKindsFirst = (static_cast<void>(pcLightTheme()), static_cast<void>(pcDarkTheme()), true);

class NamedKind final : public ThemeType {
public:
  explicit NamedKind(QString name) : ThemeType(std::move(name)) {}
  std::unique_ptr<BaseTheme> theme() const override { return pcLightTheme().theme(); }
};

TEST(ThemeType, DesktopKindsReadFirstOwnTheApplicationsNames) {
  const ThemeType& light = pcLightTheme();
  const ThemeType& dark = pcDarkTheme();
  // The package kinds come later and exist, but the names stay the desktop's.
  EXPECT_EQ(lightTheme().name(), QStringLiteral("white"));
  EXPECT_EQ(darkTheme().name(), QStringLiteral("dark"));
  EXPECT_EQ(ThemeType::from(QStringLiteral("white")), &light);
  EXPECT_EQ(ThemeType::from(QStringLiteral("dark")), &dark);
  EXPECT_TRUE(light.isLight());
  EXPECT_TRUE(lightTheme().isLight());
  EXPECT_FALSE(dark.isLight());
}

TEST(ThemeType, LookupAndListFollowRegistration) {
  EXPECT_EQ(ThemeType::from(std::nullopt), nullptr);
  EXPECT_EQ(ThemeType::from(QStringLiteral("blue")), nullptr);
  const auto before = ThemeType::supportTheme().size();
  {
    NamedKind first(QStringLiteral("sepia"));
    NamedKind second(QStringLiteral("sepia"));
    EXPECT_EQ(ThemeType::from(QStringLiteral("sepia")), &first);
    const auto all = ThemeType::supportTheme();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back(), &first);
  }
  // A kind that is gone is not found any more.
  EXPECT_EQ(ThemeType::from(QStringLiteral("sepia")), nullptr);
  EXPECT_EQ(ThemeType::supportTheme().size(), before);
}

TEST(ThemeType, HeaderNameIsWhiteUntilAKindIsSelected) {
  setCurrentThemeType(nullptr);
  EXPECT_EQ(currentThemeTypeName(), QStringLiteral("white"));
  setCurrentThemeType(&pcDarkTheme());
  EXPECT_EQ(currentThemeTypeName(), QStringLiteral("dark"));
  setCurrentThemeType(nullptr);
}

}  // namespace
