// The grey-market notice asked in a real sub-window (a `qorvi multi_window`
// child): the opt-out it stores and reads is the main window's, for the main
// window's current account, and the tips are the main window's document.
#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using module::function::TradeGreyWindowMethods;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class GreyNoticeWindows : public ::testing::Test {
protected:
  Json call(const char* name) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("greyNoticeProbe"), nullptr}, window));
  }
  Json state() { return call("state"); }
  // The result of request `slot` once it has one.
  Json resultOf(int slot) {
    EXPECT_TRUE(test::waitUntil([&] { return !state()["results"][slot].is_null(); }, 20000));
    return state()["results"][slot];
  }
  bool shown() { return test::waitUntil([&] { return state()["shown"] == true; }, 20000); }
  static void signIn(const QString& accountNo) {
    auto account = std::make_shared<providers::Account>();
    account->accountNo = accountNo;
    providers::AccountManager::shared().updateAccountList({account});
    providers::AccountManager::shared().updateCurrentAccount(account);
  }

  qint64 window = 0;
};

TEST_F(GreyNoticeWindows, TheSubWindowsNoticeKeepsItsOptOutInTheMainWindow) {
  qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
  module::function::TradeGreyMethodGroup::registerInMainWindow();
  signIn(QStringLiteral("80000001"));
  const QString key = module::trade::TradeGreyMarketDialog::optOutKey(qorvi::test::now().toLocalTime().date(), QStringLiteral("80000001"));

  WindowManager& manager = WindowManager::instance();
  window = await(manager.createWindow(Json{{"type", "grey_notice_probe"}}, WindowOptions{}));
  ASSERT_TRUE(test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));

  // The first request shows; the button without the tick stores nothing.
  ASSERT_EQ(call("ask"), 0);
  ASSERT_TRUE(shown());
  // A second request in that window while the notice is up: true at once.
  ASSERT_EQ(call("ask"), 1);
  EXPECT_EQ(resultOf(1), true);
  call("submit");
  EXPECT_EQ(resultOf(0), true);
  EXPECT_FALSE(await(TradeGreyWindowMethods::read()).has_value());

  // Tick and Escape: false, nothing stored.
  ASSERT_EQ(call("ask"), 2);
  ASSERT_TRUE(shown());
  call("tick");
  call("escape");
  EXPECT_EQ(resultOf(2), false);
  EXPECT_FALSE(await(TradeGreyWindowMethods::read()).has_value());

  // Tick and the button: the main window holds the key of its current account.
  ASSERT_EQ(call("ask"), 3);
  ASSERT_TRUE(shown());
  call("tick");
  call("submit");
  EXPECT_EQ(resultOf(3), true);
  EXPECT_EQ(await(TradeGreyWindowMethods::read()), key);
  ASSERT_EQ(call("ask"), 4);
  EXPECT_EQ(resultOf(4), true);
  EXPECT_EQ(state()["shown"], false);

  // Another current account in the main window: the notice returns.
  signIn(QStringLiteral("80000002"));
  ASSERT_EQ(call("ask"), 5);
  ASSERT_TRUE(shown());
  call("submit");
  EXPECT_EQ(resultOf(5), true);

  const l10n::AppLocale locale = l10n::L10nProvider::shared().locale();
  const Json tips = call("tipConfig");
  EXPECT_EQ(tips["title"], providers::DocumentConfigManager::shared().popTips().title(locale).toStdString());
  EXPECT_EQ(tips["content"], providers::DocumentConfigManager::shared().popTips().contentMd(locale).toStdString());

  await(WindowManager::closeAllSubWindow());
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
}

}  // namespace
