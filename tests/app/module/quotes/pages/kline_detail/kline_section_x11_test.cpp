// From the K-line section to the full-screen chart in the real main window
// under Xvfb, signed in against the simulated broker over TLS, driven by real
// clicks through xdotool. A page of the window hosts the section inside an
// asset list and a scene, as the watchlist does: a period tapped in its bar,
// then its full-screen button, opens "/quotes/kline_detail" with the
// section's security, period, list and scene while the section's chart slides
// out; a double click on the page's chart closes it and the chart slides back.
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/env_types/asset_detail_scene.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/quotes/pages/kline_detail/kline_detail.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/kline/kline_switch.h"
#include "animation/animation_controller.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::kline::KLine;
using module::kline::KLineSwitch;
using module::quotes::KLineDetail;
using module::quotes::KLineDetailLoader;
using profile::KLineType;
using test::MainWindowApp;
using test::waitUntil;

const QStringList kSectionList{QStringLiteral("00700.HK"), QStringLiteral("00005.HK")};

// A page of the window that places a section as a list page does.
class SectionHost final : public controller::Module {
public:
  SectionHost() {
    define(QStringLiteral("/kline_section"), [](QWidget* parent, const controller::RouteArguments&) -> QWidget* {
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("sectionHost"));
      env_types::withAssetList(page, kSectionList);
      env_types::withAssetDetailScene(page, std::optional(env_types::AssetDetailScene::watchList));
      auto* layout = new QVBoxLayout(page);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(new KLine(QStringLiteral("00700.HK"), core::MarketType::hk, core::AssetTargetType::stock,
                                  {.hotKeyEnable = true}));
      return page;
    });
  }
};

class KLineSectionX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (started) started = MainWindowApp::signIn();
    if (!started) return;
    // The host page joins the window's routes.
    controller::AppController* app = controller::AppController::instance();
    auto host = app->modules().define(QStringLiteral("/x11_host"), std::make_shared<SectionHost>());
    for (const auto& target : host->targets()) {
      auto page = std::static_pointer_cast<controller::PageRouter>(target);
      app->appRouter().router().define(page->path(), page->handler(), page->transitionType(), page->transitionBuilder());
    }
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static void clickOn(const QWidget* widget, QPoint local, int times = 1) {
    ASSERT_TRUE(test::clickWidget(widget, local, times));
  }

  static inline bool started = false;
};

TEST_F(KLineSectionX11Test, TheFullScreenButtonOpensThePageWithTheSectionsSecurityAndPeriod) {
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/x11_host/kline_section")));
  KLine* section = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    section = MainWindowApp::view().findChild<KLine*>();
    return section && section->isVisible() && section->width() > 400 && section->fullScreenButton()->isVisible();
  }, 30000));
  ASSERT_TRUE(waitUntil([] { return profile::KLineSettingPreference::shared() != nullptr; }, 10000));

  // The week: a tap in the section's own bar, once the page has slid in (on
  // a loaded machine the slide can outlast any fixed pause, and a click during
  // it lands on whichever period is passing under the pointer).
  KLineSwitch* bar = section->switchBar();
  const KLineSwitch::Element* week = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (const navigator::Navigator* stack : MainWindowApp::view().findChildren<navigator::Navigator*>()) {
      if (stack->isAnimating()) return false;
    }
    week = bar->element(KLineSwitch::ElementKind::item, KLineType::weekKLine);
    return week && QApplication::widgetAt(bar->mapToGlobal(week->rect.center().toPoint())) == bar;
  }, 10000));
  clickOn(bar, week->rect.center().toPoint());
  ASSERT_TRUE(waitUntil([] { return profile::KLineSettingPreference::lastValue().kLineType == KLineType::weekKLine; },
                        10000));
  ASSERT_TRUE(waitUntil([&] { return bar->inputs().currentType == KLineType::weekKLine; }));

  // Full screen: the section's button.
  module::kline::KLineState* slide = section->state();
  ASSERT_TRUE(slide->isClosed());
  QWidget* button = section->fullScreenButton();
  clickOn(button, button->rect().center());
  KLineDetailLoader* loader = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    loader = MainWindowApp::view().findChild<KLineDetailLoader*>();
    return loader && loader->isVisible() && loader->detail() && loader->detail()->entryValue() == 1.0;
  }, 30000));
  KLineDetail* page = loader->detail();
  EXPECT_EQ(page->assetId(), QStringLiteral("00700.HK"));
  EXPECT_EQ(page->targetType(), core::AssetTargetType::stock);
  EXPECT_EQ(page->settings().kLineType, KLineType::weekKLine);
  EXPECT_EQ(page->periodBar()->inputs().currentType, KLineType::weekKLine);
  EXPECT_EQ(env_types::assetList(page), kSectionList);
  EXPECT_EQ(env_types::assetDetailScene<env_types::AssetDetailScene>(page), env_types::AssetDetailScene::watchList);
  // Behind it, the section's chart went out to the left.
  EXPECT_FALSE(slide->isClosed());
  ASSERT_TRUE(waitUntil([&] { return slide->animation()->value() == 1.0; }, 5000));
  EXPECT_EQ(section->chart()->x(), -section->chartHost()->width());

  // A double click on the page's chart: the page leaves, the chart comes back.
  QTest::qWait(300);
  QPointer<KLineDetailLoader> held(loader);
  clickOn(page->chartArea(), page->chartArea()->rect().center(), 2);
  ASSERT_TRUE(waitUntil([&] { return !held || !held->isVisible(); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return slide->isClosed() && slide->animation()->value() == 0.0; }, 10000));
  EXPECT_EQ(section->chart()->x(), 0);
  EXPECT_TRUE(section->isVisible());
  // The section's choice stands.
  EXPECT_EQ(profile::KLineSettingPreference::lastValue().kLineType, KLineType::weekKLine);
  controller::AppController::instance()->pop();
}

}  // namespace
