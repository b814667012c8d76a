// How the workspace paints, in both themes: focused and unfocused frames, the
// title bar with and without a link group, the open group chooser, the grid
// and the clock card.
#include "app/module/custom/base/linkage_button.h"
#include "app/module/custom/card/clock/clock_card.h"
#include "app/module/custom/card/clock/clock_card_info.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "card_fixture.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using namespace std::chrono_literals;
using test::baseTestConfig;

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor over(const QColor& top, const QColor& under) {
  const qreal a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                          float(top.blueF() * a + under.blueF() * (1 - a)));
}

// Pixels of `box` that differ from `background`.
int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!near(image.pixelColor(x, y), background, 24)) ++ink;
    }
  }
  return ink;
}

class WorkspaceRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = GetParam() ? &theme::pcLightTheme() : &theme::pcDarkTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&f.host).provide(appTheme.get());
    ccview::CCCardManager::shared().register_(clockCardInfo(clock));
  }
  void TearDown() override { ccview::CCCardManager::shared().register_(clockCardInfo()); }

  const theme::Styles& styles() const { return appTheme->styles(); }

  void make(std::vector<ccview::CCCardConfig> configs) {
    const theme::CardFrameStyle& frame = styles().cardFrame;
    f.controller = std::make_shared<ccview::CCCardController>(std::move(configs), ccview::CCLayoutConfig{});
    f.remover.controller = f.controller;
    f.canvas = new ccview::CCLayout(f.controller, frame.border, frame.focusBorder, f.page);
    f.canvas->setGeometry(f.page->rect());
    const theme::CardCanvasStyle& canvas = styles().cardCanvas;
    f.canvas->setGridConfig({true, canvas.gridCellWidth, canvas.gridCellHeight, canvas.gridLineWidth, canvas.gridLine});
    f.page->setAutoFillBackground(true);
    QPalette palette = f.page->palette();
    palette.setColor(QPalette::Window, canvas.background);
    f.page->setPalette(palette);
    f.canvas->show();
    test::CardFixture::settle();
  }
  QImage grab() { return f.host.grab().toImage(); }

  clock::FakeClock fakeTime{QDateTime(QDate(2024, 6, 3), QTime(1, 30), Qt::UTC)};
  core::ClockManager clock{fakeTime};
  test::CardFixture f;
  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_P(WorkspaceRender, FramesTitleBarsAndGroups) {
  make({baseTestConfig("a", {20, 20, 300, 200}, 1, 0), baseTestConfig("b", {400, 20, 300, 200}, 2, 3)});
  const QImage image = grab();
  // b is in front: the focus border; a has the plain one.
  EXPECT_TRUE(near(image.pixelColor(400, 120), styles().cardFrame.focusBorder));
  EXPECT_TRUE(near(image.pixelColor(20, 120), styles().cardFrame.border));
  // The title bar's own colour, above the title text.
  EXPECT_TRUE(near(image.pixelColor(171, 24), styles().cardTitleBar.background));
  // Group 3: "3" in white on its colour; group 0: the grey link icon.
  LinkageButton* three = f.card(QStringLiteral("b"))->bar->linkageButton();
  const QRect badge = QRect(three->mapTo(&f.host, QPoint(8, 8)), QSize(16, 16));
  EXPECT_TRUE(near(image.pixelColor(badge.topLeft() + QPoint(2, 2)), QColor::fromRgba(0xFF5A86DC)));
  EXPECT_GT(inkIn(image, badge.adjusted(4, 3, -4, -3), QColor::fromRgba(0xFF5A86DC)), 4);
  LinkageButton* none = f.card(QStringLiteral("a"))->bar->linkageButton();
  const QRect face(none->mapTo(&f.host, QPoint(0, 0)), none->size());
  EXPECT_GT(inkIn(image, face, styles().cardTitleBar.background), 8);
  EXPECT_TRUE(near(image.pixelColor(face.topLeft() + QPoint(1, 1)), styles().cardTitleBar.background));
}

TEST_P(WorkspaceRender, TheOpenChooser) {
  make({baseTestConfig("a", {20, 20, 300, 200}, 1, 0)});
  LinkageButton* button = f.card(QStringLiteral("a"))->bar->linkageButton();
  f.click(f.centreOf(button));
  test::CardFixture::settle();
  LinkageChooser* chooser = button->container()->chooser();
  ASSERT_NE(chooser, nullptr);
  const QImage image = grab();
  const QPoint origin = chooser->mapTo(&f.host, QPoint(0, 0));
  const theme::LinkageStyle& s = styles().linkage;
  const QRectF panel = chooser->panelRect().translated(origin);
  // Right of the label, above the grid.
  EXPECT_TRUE(near(image.pixelColor(panel.toRect().topLeft() + QPoint(145, 40)), s.popupBg));
  for (const LinkageItem& item : chooser->items()) {
    if (item.group == 0) continue;
    SCOPED_TRACE(item.group);
    const QPoint corner = item.rect.translated(origin).toRect().topLeft() + QPoint(3, 3);
    EXPECT_TRUE(near(image.pixelColor(corner), s.groupColors[std::size_t(item.group)]));
  }
  const QRect noGroup = chooser->items()[0].rect.translated(origin).toRect();
  EXPECT_GT(inkIn(image, noGroup, s.popupBg), 6);
  // The header's text.
  EXPECT_GT(inkIn(image, QRect(panel.toRect().topLeft() + QPoint(12, 8), QSize(60, 16)), s.popupBg), 10);
}

TEST_P(WorkspaceRender, TheGrid) {
  make({});
  const QImage image = grab();
  const QColor background = styles().cardCanvas.background;
  EXPECT_TRUE(near(image.pixelColor(84, 300), over(styles().cardCanvas.gridLine, background), 2));
  EXPECT_TRUE(near(image.pixelColor(85, 300), background, 1));
  EXPECT_TRUE(near(image.pixelColor(300, 126), over(styles().cardCanvas.gridLine, background), 2));
}

TEST_P(WorkspaceRender, TheClockCard) {
  ccview::CCCardConfig config = clockCardInfo(clock).defaultConfigBuilder(20, 20, 1);
  config.id = QStringLiteral("clock");
  config.width = 300;
  config.height = 160;
  make({config});
  fakeTime.advance(1s + core::ClockManager::kPastTheTurn);
  test::CardFixture::settle();
  auto* body = f.canvas->frameOf(QStringLiteral("clock"))->findChild<ClockCardBody*>();
  ASSERT_NE(body, nullptr);
  const QImage image = grab();
  const QRect bodyRect(body->mapTo(&f.host, QPoint(0, 0)), body->size());
  const QColor background = styles().clockCard.background;
  EXPECT_TRUE(near(image.pixelColor(bodyRect.topLeft() + QPoint(3, 3)), background));
  // The date line and the three two-digit numbers carry ink.
  EXPECT_GT(inkIn(image, bodyRect, background), 200);
  const QRect digits(bodyRect.center().x() - 90, bodyRect.center().y(), 180, 30);
  EXPECT_GT(inkIn(image, digits, background), 100);
}

INSTANTIATE_TEST_SUITE_P(Themes, WorkspaceRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::custom
