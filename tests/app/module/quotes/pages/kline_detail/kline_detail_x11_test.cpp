// The full-screen chart in the real main window under Xvfb, signed in against
// the simulated broker over TLS, driven by real clicks through xdotool: the
// page opens with its entry, the settings button opens the drawer from the
// right and a check option there writes the stored settings, the title block
// opens the switcher and a tile switches the page without the entry, and a
// double click on the chart plays the entry backwards and leaves the route.
#include "app/core/controller/app_controller.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/quotes/pages/kline_detail/asset_switcher.h"
#include "app/module/quotes/pages/kline_detail/kline_detail.h"
#include "app/module/quotes/pages/kline_detail/kline_header.h"
#include "app/module/quotes/pages/kline_detail/tick_handicap.h"
#include "app/module/utils/kline/kline_setting_option.h"
#include "app/providers/loading_overlay_turns.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "async/spawn.h"
#include "app/module/quotes/quote_main_window_x11_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::quotes::AssetSwitcherList;
using module::quotes::KLineDetail;
using module::quotes::KLineDetailLoader;
using test::MainWindowApp;
using test::waitUntil;

class KLineDetailX11Test : public test::QuoteMainWindowX11Test {
protected:
  static void SetUpTestSuite() { startSignedIn(); }

  template <class W>
  static W* visible() {
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* t = qobject_cast<W*>(w); t && t->isVisible()) return t;
    }
    return nullptr;
  }
};

TEST_F(KLineDetailX11Test, SettingsSwitcherAndDoubleClickOut) {
  // The signed-in user's rights have come: real-time quotes in Hong Kong.
  ASSERT_TRUE(waitUntil([] { return providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::hk); },
                        20000));
  QVariantMap args{{QStringLiteral("assetId"), QStringLiteral("00700.HK")},
                   {QStringLiteral("targetType"), QVariant::fromValue(core::AssetTargetType::stock)},
                   {QStringLiteral("assetList"), QStringList{QStringLiteral("00700.HK"), QStringLiteral("00005.HK")}}};
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/quotes/kline_detail"), navigator::RouteArguments::of(args)));
  KLineDetailLoader* loader = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    loader = MainWindowApp::view().findChild<KLineDetailLoader*>();
    return loader && loader->isVisible() && loader->detail() && loader->detail()->entryValue() == 1.0;
  }, 30000));
  KLineDetail* page = loader->detail();
  EXPECT_EQ(loader->pages(), 1);
  // The loading overlay turns with the page.
  ASSERT_TRUE(waitUntil([] { return providers::EasyLoadingTrunsProvider::instance().quarterTurns() == 1; }, 5000));
  // Beside the time-sharing chart of a real-time stock: the live ticks, shown
  // once the simulator's trades filled the list.
  EXPECT_TRUE(profile::isTimeSharing(page->settings().kLineType));
  ASSERT_TRUE(page->showsSidePanel(page->settings()));
  ASSERT_NE(page->sidePanel(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->sidePanel()->isVisible() && page->sidePanel()->width() == 115; }, 20000));
  EXPECT_GT(page->sidePanel()->mapToGlobal(QPoint()).x(), page->chartArea()->mapToGlobal(QPoint()).x() +
                                                              page->chartArea()->width());

  // Settings: the drawer comes from the right; the previous-close mark toggles.
  const auto before = profile::KLineSettingPreference::lastValue().views;
  clickOn(page->settingsButton(), QPoint(page->settingsButton()->width() / 2, 15));
  ui::QORVDrawer* drawer = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (drawer = visible<ui::QORVDrawer>()) != nullptr; }, 10000));
  QTest::qWait(400);  // the slide
  EXPECT_GT(drawer->mapToGlobal(drawer->restingRect().topLeft()).x(), page->mapToGlobal(QPoint()).x() + page->width() / 2);
  module::kline::KLineCheckOption* check = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    check = nullptr;
    for (auto* o : drawer->findChildren<module::kline::KLineCheckOption*>()) {
      if (o->isVisible()) {
        check = o;
        break;
      }
    }
    return check != nullptr;
  }));
  clickOn(check, check->rect().center());
  ASSERT_TRUE(waitUntil([&] { return profile::KLineSettingPreference::lastValue().views != before; }, 5000));
  // A tap beside the drawer closes it.
  clickOn(page, QPoint(60, page->height() / 2));
  ASSERT_TRUE(waitUntil([&] { return visible<ui::QORVDrawer>() == nullptr && !page->settingsOpen(); }, 5000));

  // Switcher: the title block opens it; the current tile only closes it.
  const auto* chart = page->chart();
  clickOn(page->header(), page->header()->titleRect().center().toPoint());
  AssetSwitcherList* list = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (list = visible<AssetSwitcherList>()) != nullptr; }, 10000));
  QTest::qWait(400);
  // It slid in from the left.
  EXPECT_LT(list->mapToGlobal(QPoint()).x(), page->mapToGlobal(QPoint()).x() + page->width() / 2);
  clickOn(list, list->tileRect(0).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return visible<AssetSwitcherList>() == nullptr; }, 10000));
  QTest::qWait(200);
  EXPECT_EQ(loader->pages(), 1);
  EXPECT_EQ(loader->detail(), page);
  EXPECT_EQ(page->chart(), chart);

  // Again, and the second tile switches the page.
  clickOn(page->header(), page->header()->titleRect().center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return (list = visible<AssetSwitcherList>()) != nullptr; }, 10000));
  QTest::qWait(400);
  clickOn(list, list->tileRect(1).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return loader->pages() == 2 && visible<AssetSwitcherList>() == nullptr; }, 10000));
  page = loader->detail();
  EXPECT_EQ(page->assetId(), QStringLiteral("00005.HK"));
  EXPECT_EQ(page->entryValue(), 1.0);

  // A double click on the chart closes the page after the reverse entry.
  QTest::qWait(300);
  QPointer<KLineDetailLoader> held(loader);
  clickOn(page->chartArea(), page->chartArea()->rect().center(), 2);
  ASSERT_TRUE(waitUntil([&] { return !held || !held->isVisible(); }, 10000));
  ASSERT_TRUE(waitUntil([] { return providers::EasyLoadingTrunsProvider::instance().quarterTurns() == 0; }, 5000));
}

}  // namespace
