#include "app/widgets/button/checker.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "clock/fake_clock.h"

#include <QFile>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// Presses of an enabled PrimaryButton at the given times; when the action ran.
std::vector<qint64> pressAt(const std::vector<qint64>& times) {
  clock::FakeClock time;
  std::vector<qint64> ran;
  PrimaryButton button({.onPressed = [&] { ran.push_back(time.monotonicMs()); }, .text = QStringLiteral("登录")},
                       nullptr, time);
  button.resize(200, 44);
  qint64 now = 0;
  for (qint64 t : times) {
    time.advance(milliseconds(t - now));
    now = t;
    test::sendClick(&button, QPointF(100, 22));
  }
  return ran;
}

TEST(PrimaryButton, DropsPressesThatFollowAnAcceptedOneTooClosely) {
  EXPECT_EQ(pressAt({0, 200}), (std::vector<qint64>{0}));
  EXPECT_EQ(pressAt({0, 300}), (std::vector<qint64>{0, 300}));
  EXPECT_EQ(pressAt({0, 200, 350}), (std::vector<qint64>{0, 350}));
}

TEST(PrimaryButton, DisabledShowsDisabledColoursAndNeverActs) {
  clock::FakeClock time;
  int ran = 0;
  PrimaryButton button({.disabled = true,
                        .onPressed = [&] { ++ran; },
                        .text = QStringLiteral("登录"),
                        .textStyle = {.color = QColor(Qt::red)},
                        .backgroundColor = ThemedColor::fixed(Qt::green)},
                       nullptr, time);
  button.resize(200, 44);
  test::sendClick(&button, QPointF(100, 22));
  button.press();
  EXPECT_EQ(ran, 0);
  const auto& palette = theme::AppTheme::of(&button).color();
  EXPECT_EQ(button.backgroundNow(), palette.extra13);
  QColor label = palette.buttonText;
  label.setAlphaF(label.alphaF() * 0.3f);
  EXPECT_EQ(button.labelColorNow(), label);  // the caller's red does not win
  EXPECT_EQ(button.labelFont().pixelSize(), 16);

  button.setDisabled(false);
  EXPECT_EQ(button.backgroundNow(), QColor(Qt::green));
  EXPECT_EQ(button.labelColorNow(), QColor(Qt::red));  // merged over the default label style
  test::sendClick(&button, QPointF(100, 22));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(QORVButton, ThrottledTapsAndNoTapWhileDisabled) {
  clock::FakeClock time;
  int taps = 0;
  QORVButton button({.text = QStringLiteral("立即更新"),
                     .textColor = ThemedColor::fixed(Qt::white),
                     .backgroundColor = ThemedColor::named(theme::ColorType::primary),
                     .onTap = [&] { ++taps; },
                     .overlay = QORVButton::Overlay{.followTheme = false}},
                    nullptr, time);
  EXPECT_EQ(button.size(), QSize(100, 32));
  test::sendClick(&button, QPointF(50, 16));
  time.advance(milliseconds(100));
  test::sendClick(&button, QPointF(50, 16));
  EXPECT_EQ(taps, 1);
  test::sendEnter(&button);
  EXPECT_EQ(button.overlayNow().alphaF(), QColor::fromRgbF(1, 1, 1, 0.15f).alphaF());

  button.setButtonEnabled(false);
  time.advance(milliseconds(400));
  test::sendClick(&button, QPointF(50, 16));
  button.press();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(button.overlayNow().isValid());
  EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

TEST(Checker, ReportsTheValueItShowsAndTintsOnlyWhenUnchecked) {
  std::vector<bool> reports;
  QWidget parent;
  auto* layout = new QVBoxLayout(&parent);
  auto* checker = new Checker(false, [&](bool v) { reports.push_back(v); });
  layout->addWidget(checker);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  test::windowClick(checker, QPoint(8, 8));
  EXPECT_EQ(reports, std::vector<bool>{false});  // not its negation
  EXPECT_EQ(checker->tintNow(), theme::AppTheme::of(checker).color().remarksText);
  EXPECT_EQ(checker->iconPath(), Checker::kUncheckedIcon);
  checker->setValue(true);
  EXPECT_FALSE(checker->tintNow().isValid());
  EXPECT_EQ(checker->iconPath(), Checker::kCheckedIcon);
  EXPECT_EQ(checker->sizeHint(), QSize(16, 16));
  for (const QString& icon : {Checker::kCheckedIcon, Checker::kUncheckedIcon}) {
    EXPECT_TRUE(QFile::exists(theme::assetFile(icon))) << icon.toStdString();
  }
  Checker silent(true);
  test::sendClick(&silent, QPointF(8, 8));  // no callback: nothing to call
  EXPECT_EQ(reports.size(), 1u);
}

TEST(GeneralIconButton, IconSitsInsideItsSpacingAndPressesRun) {
  int presses = 0;
  GeneralIconButton button({.icon = {.glyph = 0xE60A}, .onPressed = [&] { ++presses; }});
  EXPECT_EQ(button.sizeHint(), QSize(40, 40));
  button.resize(button.sizeHint());
  EXPECT_EQ(button.iconRect(), QRectF(8, 8, 24, 24));
  test::sendClick(&button, QPointF(20, 20));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace qorvi::ui

namespace qorvi::ui {
namespace {

// Colours are read from the theme the subtree is offered when painting, so a
// switch between light and dark recolours without rebuilding.
class ThemeSwitch : public testing::Test {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&root).provide(appTheme.get());
    appTheme->setThemeType(theme::pcLightTheme());
  }

  std::unique_ptr<theme::AppTheme> appTheme;
  QWidget root;
};

TEST_F(ThemeSwitch, ButtonsAndTintsFollowLightAndDark) {
  auto* layout = new QVBoxLayout(&root);
  auto* primary = new PrimaryButton({.text = QStringLiteral("登录")});
  auto* tinted = new MouseForegroundContainer(new QWidget, {});
  layout->addWidget(primary);
  layout->addWidget(tinted);
  test::sendEnter(tinted);
  const QColor lightPrimary = appTheme->color().primary;
  EXPECT_EQ(primary->backgroundNow(), lightPrimary);
  EXPECT_EQ(tinted->currentForeground().rgb(), QColor(Qt::black).rgb());

  appTheme->setThemeType(theme::pcDarkTheme());
  ASSERT_FALSE(appTheme->isLight());
  EXPECT_EQ(primary->backgroundNow(), appTheme->color().primary);
  EXPECT_EQ(primary->labelColorNow(), appTheme->color().buttonText);
  EXPECT_EQ(tinted->currentForeground().rgb(), QColor(Qt::white).rgb());
}

}  // namespace
}  // namespace qorvi::ui
