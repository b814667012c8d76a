// A signed-in trading account against the simulated broker, with the
// browser plug-in's native side scripted: every web window asked for is
// recorded with its creation arguments, and the loading overlay's toasts are
// collected. The header step is the application's own, so trade requests
// carry the account's real session.
#pragma once

#include "../broker_sim_fixture.h"
#include "../../../providers/session_test_support.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/default_messenger.h"
#include "simulator/user_book.h"
#include "support/scripted_browser.h"
#include "webview/cef_web_view_controller.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::function::test {

inline qorvi::test::ScriptedBrowser& browser() { return qorvi::test::ScriptedBrowser::instance(); }

class WebWindowFixture : public module::test::BrokerSimFixture {
protected:
  inline static const QString kMobile = QStringLiteral("86-13800000031");
  inline static const QString kAccount = QStringLiteral("T31");
  // A second account of the same user, not signed in for trading.
  inline static const QString kOtherAccount = QStringLiteral("T32");

  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    webview::resetWebViewEngineForTest();
    host::setDefaultMessenger(&browser().app);
    native_bridge::DevicePlatform::setInstance(std::make_shared<qorvi::test::FakeDevice>());
    browser().native.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& r) {
      calls << call.method;
      if (call.method == QLatin1String("createWindow")) {
        windows.push_back(call.arguments);
        created.push_back(QString::fromStdString(call.arguments["initialUrl"].get<std::string>()));
        tags << QString::fromStdString(call.arguments["windowTag"].get<std::string>());
        r.success(++lastId);
      } else {
        r.success();
      }
    });
    QObject::connect(&loading, &ui::LoadingController::changed, [this] {
      const auto& content = loading.content();
      if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) {
        overlayToasts << *content->status;
      }
    });
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u31"), 3101, {kAccount, kOtherAccount});
    installRoutes();
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    ASSERT_TRUE(
        async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(
        async::blockingWait(providers::AccountManager::shared().login(kAccount, QStringLiteral("pw-T31"))).isSuccess());
  }
  void TearDown() override {
    webview::resetWebViewEngineForTest();
    browser().native.setMethodCallHandler({});
    host::setDefaultMessenger(nullptr);
    native_bridge::DevicePlatform::setInstance(nullptr);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    dropRoutes();
    users.reset();
    BrokerSimFixture::TearDown();
  }
  // The simulator's routes over the user book.
  virtual void installRoutes() {}
  virtual void dropRoutes() {}

  ui::LoadingController loading;
  QStringList overlayToasts;
  QStringList calls;
  QStringList created;
  QStringList tags;
  std::vector<Json> windows;
  qint64 lastId = 0;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
};

}  // namespace qorvi::module::function::test
