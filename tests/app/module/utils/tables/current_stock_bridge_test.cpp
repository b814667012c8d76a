// The bridge commands that pick the current security and open its menu, as
// a page calls them: their replies for good and bad parameters, the current
// security they set, the right-hand pane's action, and the menu at the page's
// point.
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/bridge/current_stock_bridge_handlers.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class CurrentStockBridge : public testing::Test {
protected:
  static void SetUpTestSuite() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    webview::JsHandlers::resetForTest();
    registerCurrentStockBridgeHandlers();
  }

  static Json run(const char* name, const char* params, QWidget* context = nullptr) {
    const webview::JavaScriptHandler handler = webview::JsHandlers::find(QString::fromLatin1(name));
    EXPECT_TRUE(static_cast<bool>(handler)) << name;
    if (!handler) return Json();
    Json reply = async::blockingWait(handler(context, nullptr, Json::parse(params)));
    qorvi::test::drainEvents();
    return reply;
  }
};

TEST_F(CurrentStockBridge, StockDetailNeedsThreeParametersAndShowsTheRightPane) {
  navigator::NavigatorKey key;
  controller::AppController& app =
      controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
  navigator::Navigator nav{&key};
  QList<QVariantMap> shown;
  app.registerAction(std::make_shared<controller::Action>(QStringLiteral("action_show_right"),
                                                          [&shown](QVariantMap args) -> QCoro::Task<QVariant> {
                                                            shown << args;
                                                            co_return QVariant();
                                                          }));
  CurrentStockManager& current = CurrentStockManager::instance();
  current.updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
  struct Row {
    const char* params;
    const char* reply;
  };
  const std::vector<Row> rows{
      {R"([])", R"({"status":0,"message":"发生未知错误"})"},
      {R"(["00005.HK", "汇丰"])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["00005.HK", 5, 1])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["00005.HK", "x", "2"])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["", "x", 2])", R"({"status":0,"message":"无法打开对应详情"})"},
      {R"(["00005.HK", null, null])", R"({"status":1,"message":"已成功查看00005.HK详情"})"},
  };
  for (const Row& row : rows) EXPECT_EQ(run("stock_detail", row.params), Json::parse(row.reply)) << row.params;
  EXPECT_EQ(current.symbol(), "00005.HK");
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], (QVariantMap{{QStringLiteral("assetId"), QStringLiteral("00005.HK")}}));
  controller::AppController::resetInstance();
  // Without the pane's action the pick still succeeds.
  EXPECT_EQ(run("stock_detail", R"(["00388.HK", "港交所", 0])")["status"], 1);
  EXPECT_EQ(current.symbol(), "00388.HK");
}

TEST_F(CurrentStockBridge, UpdateSelectAssetAndTheFundDrawerSetTheSecurityQuietlyOnBadInput) {
  CurrentStockManager& current = CurrentStockManager::instance();
  auto& nav = main_layout::MainLayoutNavigator::shared();
  std::vector<bool> positioned;
  streams::Subscription positions =
      current.positioningStream().listen([&positioned](const bool& p) { positioned.push_back(p); });
  nav.setActiveBarKey(QStringLiteral("trade"));
  EXPECT_TRUE(run("updateSelectAsset", R"([{"symbol": "00001.HK", "positioning": true}])").is_null());
  EXPECT_EQ(current.symbol(), "00001.HK");
  EXPECT_EQ(positioned, std::vector<bool>{true});
  EXPECT_EQ(nav.activeBarKey(), "trade");
  EXPECT_TRUE(run("updateSelectAsset", R"([{"symbol": "00002.HK", "toRecentlyViewed": true}])").is_null());
  EXPECT_EQ(nav.activeBarKey(), "home");
  for (const char* bad : {R"([])", R"(["00003.HK"])", R"([{"symbol": 3}])", R"([{"symbol": "00003.HK", "positioning": "yes"}])",
                          R"([{"symbol": null}])"}) {
    EXPECT_TRUE(run("updateSelectAsset", bad).is_null()) << bad;
  }
  EXPECT_EQ(current.symbol(), "00002.HK");

  EXPECT_TRUE(run("openFundDrawerWebview", R"(["HK0000447943"])").is_null());
  EXPECT_EQ(current.symbol(), "HK0000447943");
  EXPECT_TRUE(run("openFundDrawerWebview", R"([""])").is_null());
  EXPECT_EQ(current.symbol(), "HK0000447943");
  // Not a text: the command fails and the page gets null.
  EXPECT_THROW(run("openFundDrawerWebview", R"([5])"), webview::BridgeParameterError);
  positions.cancel();
}

TEST_F(CurrentStockBridge, OpenContextMenuShowsTheSecurityAndFundEntriesAtThePagesPoint) {
  overlay::OverlayHost host;
  host.resize(500, 400);
  auto* page = new QWidget;
  host.setContent(page);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(run("openContextMenu", R"([{"x": 10, "y": 20, "isin": "HK0000447943", "assetId": "00700.HK"}])", page),
            (Json{{"status", 1}}));
  menu::DTMenuDialog* dialog = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (dialog = host.findChild<menu::DTMenuDialog*>()) != nullptr; }, 2000));
  // At the page's point moved by (60, 72) (a shadow margin may lie around it).
  const QRect box(dialog->mapTo(&host, QPoint()), dialog->size());
  EXPECT_TRUE(box.contains(QPoint(71, 93))) << box.x() << "," << box.y();
  EXPECT_GE(box.x(), 50);
  EXPECT_GE(box.y(), 62);
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  // Bad input: logged, still 1, no menu.
  for (const char* bad : {R"([])", R"([{"x": "1", "y": 2, "isin": "", "assetId": ""}])", R"([{"x": 1, "y": 2}])"}) {
    EXPECT_EQ(run("openContextMenu", bad, page), (Json{{"status", 1}})) << bad;
  }
}

}  // namespace
}  // namespace qorvi::module
