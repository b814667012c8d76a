// The compulsory CRPQ prompt with the questionnaire in a real browser window
// (the browser plug-in on QtWebEngine, offscreen) against the simulated
// broker's questionnaire page: Escape leaves the prompt up; "风险测评" opens
// the page with a fresh one-time token, which the page itself checks; closed
// unsubmitted the prompt stays, and once the page's "提交" was pressed and
// the window closed, the prompt goes.
#include "../utils/broker_sim_fixture.h"
#include "dialog_keys.h"
#include "../../providers/session_test_support.h"
#include "app/root/routes/module_list.h"
#include "app/module/example/config/routes.h"
#include "app/module/main/config/routes.h"
#include "app/module/user_account/config/routes.h"
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/engine_host.h"
#include "app/module/utils/user_account/crpq.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/account_check_routes.h"
#include "simulator/fund_page_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

using providers::AccountManager;
using sim::AccountCheckRoutes;

const bool kSchemes = qorvi::test::prepareWebPages();

const QString kCrpqMobile = QStringLiteral("86-13800000063");
const QString kCrpqAccount = QStringLiteral("80006203");

bool waitForPage(const std::function<bool()>& done, int ms = 30000) { return qorvi::test::waitForPage(done, ms); }

class CrpqBrowserPage : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    core::EngineHost::attach(host.abi());
    launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
    host::setDefaultMessenger(&app);
    webview::webViewRootContext() = &navigatorWidget;
    // The browser trusts the simulator's hosts as the terminal's deployment does.
    webview::sendWebViewChannelMessage(QStringLiteral("setTrustedCertificates"),
                                       Json::array({QString::fromLatin1(sim->caCertificate().toPem()).toStdString()}));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kCrpqMobile, QStringLiteral("u63"), 6203, {kCrpqAccount});
    pages = std::make_unique<sim::FundPageRoutes>(*sim, *users);
    checks = std::make_unique<AccountCheckRoutes>(*sim, *users, *pages);
    (void)navigatorWidget.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
        navigator::TransitionType::none));
    navigatorWidget.resize(1200, 900);
    navigatorWidget.show();
    controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kCrpqMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kCrpqAccount, QStringLiteral("pw-") + kCrpqAccount)).isSuccess());
  }
  void TearDown() override {
    async::blockingWait(webview::closeAllWebViewWindows());
    waitForPage([] { return webview::registeredWebViewControllers().isEmpty(); }, 10000);
    controller::AppController::resetInstance();
    webview::resetWebViewEngineForTest();
    native_bridge::DevicePlatform::setInstance(nullptr);
    host::setDefaultMessenger(nullptr);
    checks.reset();
    pages.reset();
    users.reset();
    stores.reset();
    BrokerSimFixture::TearDown();
  }

  ui::QORVDialog* prompt() {
    for (auto* d : navigatorWidget.findChildren<ui::QORVDialog*>()) {
      if (d->isVisible() && d->objectName() == QLatin1String("crpq_prompt")) return d;
    }
    return nullptr;
  }
  static void pressFill(ui::QORVDialog* d) {
    auto actions = d->findChildren<ui::QORVDialogAction*>();
    ASSERT_EQ(actions.size(), 2);
    QWidget* button = actions[1]->button();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  static std::shared_ptr<webview::CefWebViewController> questionnaire() {
    for (const auto& c : webview::registeredWebViewControllers()) {
      if (c->isWindow() && c->windowTag() == CrpqWindow::kTag) return c;
    }
    return nullptr;
  }
  // The page's "提交", pressed in the page.
  static void submit(const std::shared_ptr<webview::CefWebViewController>& page) {
    async::blockingWait(page->executeJavaScript(QStringLiteral("document.getElementById('submit').click();")));
  }
  static void closeWindow(const std::shared_ptr<webview::CefWebViewController>& page) {
    async::blockingWait(page->closeWindow());
  }

  QWidget root;
  host::HostMessenger host{&root};
  host::PluginRegistry registry{host.pluginSide(), &root};
  host::EngineMessenger app{host.abi()};
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::FundPageRoutes> pages;
  std::unique_ptr<AccountCheckRoutes> checks;
  std::shared_ptr<config::ModuleList> list = std::make_shared<config::ModuleList>();
  navigator::Navigator navigatorWidget{&controller::globalNavigatorKey()};
};

TEST_F(CrpqBrowserPage, TheCompulsoryPromptClosesOnlyAfterThePageInTheBrowserWasSubmitted) {
  checks->account(kCrpqAccount).crpq = AccountCheckRoutes::CrpqState::compulsory;
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await Crpq::showCRPQStatusDialog();
    done = true;
  });
  ASSERT_TRUE(waitForPage([&] { return prompt() != nullptr; }));
  ASSERT_TRUE(qorvi::test::pressKeyIn(navigatorWidget, prompt(), Qt::Key_Escape));
  QTest::qWait(200);
  ASSERT_NE(prompt(), nullptr) << "Escape closed a compulsory prompt";

  // The page opens with a fresh token, which the page checks itself.
  pressFill(prompt());
  std::shared_ptr<webview::CefWebViewController> page;
  ASSERT_TRUE(waitForPage([&] { return (page = questionnaire()) != nullptr; }));
  ASSERT_EQ(pages->issuedTokens().size(), 1);
  const QString first = pages->issuedTokens().last();
  EXPECT_EQ(pages->accountOf(first), kCrpqAccount);
  ASSERT_TRUE(waitForPage([&] { return pages->used(first); })) << "the page never checked its token";
  EXPECT_FALSE(checks->account(kCrpqAccount).crpqDone);

  // Closed without submitting: asked again, still due, the prompt stays.
  const int before = sim->hits(QString::fromLatin1(sim::kCrpqStatusPath));
  closeWindow(page);
  page.reset();
  ASSERT_TRUE(waitForPage([&] { return sim->hits(QString::fromLatin1(sim::kCrpqStatusPath)) > before; }));
  QTest::qWait(200);
  ASSERT_NE(prompt(), nullptr);
  EXPECT_FALSE(done);

  // Opened again with a new token, submitted in the page, then closed: the prompt goes.
  QTest::qWait(350);  // past the button's 300-ms guard
  pressFill(prompt());
  ASSERT_TRUE(waitForPage([&] { return (page = questionnaire()) != nullptr && pages->issuedTokens().size() == 2; }));
  const QString second = pages->issuedTokens().last();
  EXPECT_NE(second, first);
  ASSERT_TRUE(waitForPage([&] { return pages->used(second); })) << "the page never checked its token";
  submit(page);
  ASSERT_TRUE(waitForPage([&] { return checks->account(kCrpqAccount).crpqDone; })) << "提交 did not reach the broker";
  EXPECT_NE(prompt(), nullptr) << "the prompt went before the window closed";
  closeWindow(page);
  page.reset();
  EXPECT_TRUE(waitForPage([&] { return done && prompt() == nullptr; }));
}

}  // namespace
}  // namespace qorvi::module::user_account
