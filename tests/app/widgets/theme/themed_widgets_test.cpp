// Components that take their colours from the theme by name and follow a
// theme switch.
#include "app/widgets/theme/themed_container.h"
#include "app/widgets/theme/themed_icon.h"
#include "app/widgets/theme/themed_image.h"
#include "app/widgets/theme/themed_text_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::theme;
using namespace qorvi::ui;

class ThemedWidgetsTest : public testing::Test {
protected:
  void SetUp() override {
    AppTheme::Options o;
    o.defaultThemeType = &pcDarkTheme();
    o.defaultLightTheme = &pcLightTheme();
    o.defaultDarkTheme = &pcDarkTheme();
    o.applyToApplication = false;
    theme = std::make_unique<AppTheme>(std::move(o));
    state::ProviderScope::of(&root).provide(theme.get());
  }

  QImage render(QWidget* w) {
    w->resize(w->sizeHint().expandedTo(QSize(1, 1)));
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
  }

  QWidget root;
  std::unique_ptr<AppTheme> theme;
};

TEST_F(ThemedWidgetsTest, TextStyleTakesLevelOrNamedColourAndTheGivenStyle) {
  auto* label = new QLabel(QStringLiteral("<b>network text</b>"));
  ThemedTextStyle::Options o;
  o.level = TextLevel::secondary;
  auto* styled = new ThemedTextStyle(label, o, &root);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), theme->color().secondaryText);
  EXPECT_EQ(label->font().pixelSize(), 16);

  TextStyle small;
  small.pixelSize = 12;
  o.style = small;
  o.colorType = ColorType::highlightText;
  auto* label2 = new QLabel(QStringLiteral("x"));
  auto* both = new ThemedTextStyle(label2, o, &root);
  EXPECT_EQ(label2->font().pixelSize(), 12);
  EXPECT_EQ(label2->palette().color(QPalette::WindowText), theme->color().highlightText);

  theme->setThemeType(pcLightTheme());
  ASSERT_TRUE(test::waitUntil([&] { return label->palette().color(QPalette::WindowText) == theme->color().secondaryText; }));
  EXPECT_EQ(styled->effectiveStyle().color, theme->color().secondaryText);
  EXPECT_EQ(both->effectiveStyle().color, theme->color().highlightText);
}

TEST_F(ThemedWidgetsTest, ContainerPaintsTheThemeBackgroundKeepingBorderAndRadius) {
  ThemedContainer::Options o;
  o.decoration = BoxDecoration{QColor(Qt::red), 4, QColor(Qt::blue), 2};
  o.width = 40;
  o.height = 30;
  auto* box = new ThemedContainer(BackgroundType::panel, nullptr, o, &root);
  const BoxDecoration d = box->effectiveDecoration();
  EXPECT_EQ(d.color, theme->color().panelBackground);
  EXPECT_EQ(d.radius, 4);
  EXPECT_EQ(d.borderColor, QColor(Qt::blue));
  const QImage image = render(box);
  EXPECT_EQ(image.pixelColor(20, 15), theme->color().panelBackground);
  EXPECT_EQ(image.pixelColor(20, 0).rgb(), QColor(Qt::blue).rgb());
  theme->setThemeType(pcLightTheme());
  EXPECT_EQ(render(box).pixelColor(20, 15), theme->color().panelBackground);
}

TEST_F(ThemedWidgetsTest, ImagesFollowTheKind) {
  auto* image = new ThemedImage(QStringLiteral("assets/icons/[themed]/no_account_1.png"), &root);
  EXPECT_EQ(image->resolvedPath(), QStringLiteral("assets/icons/dark/no_account_1.png"));
  auto* themed = new Logo(QColor(Qt::red), 24, true, &root);
  auto* plain = new Logo(QColor(Qt::red), 36, false, &root);
  EXPECT_EQ(themed->resolvedPath(), QStringLiteral("assets/images/dark/logo.svg"));
  theme->setThemeType(pcLightTheme());
  EXPECT_EQ(image->resolvedPath(), QStringLiteral("assets/icons/white/no_account_1.png"));
  EXPECT_EQ(themed->resolvedPath(), QStringLiteral("assets/images/white/logo.svg"));
  EXPECT_EQ(plain->resolvedPath(), QStringLiteral("assets/images/white/logo.svg"));
  EXPECT_EQ(plain->sizeHint(), QSize(36, 36));
}

TEST_F(ThemedWidgetsTest, IconWithAPathShowsTheImageTinted) {
  auto* icon = new ThemedIcon({.icon = U'\uE611', .path = QStringLiteral("assets/images/white/logo.svg"), .size = 24,
                               .colorType = ColorType::primary},
                              &root);
  EXPECT_TRUE(icon->showsImage());
  const QImage image = render(icon);
  bool tinted = false;
  for (int y = 0; y < image.height() && !tinted; ++y) {
    for (int x = 0; x < image.width() && !tinted; ++x) {
      const QColor c = image.pixelColor(x, y);
      tinted = c.alpha() == 255 && c.rgb() == theme->color().primary.rgb();
    }
  }
  EXPECT_TRUE(tinted);
  EXPECT_TRUE(tintedSvg(QStringLiteral("assets/no/such.svg"), QSize(10, 10), Qt::red).isNull());
  theme->setReverseRaiseFallColor(true);
  auto* rise = new ThemedIcon({.icon = U'\uE611', .size = 14, .colorType = ColorType::raise}, &root);
  EXPECT_FALSE(rise->showsImage());
  EXPECT_EQ(rise->currentColor(), theme->color().fall);
}

}  // namespace
