// The function centre in the signed-in shell (shell_x11_fixture.h), with two
// trading accounts signed in: the side bar's key shows the broker's groups,
// and real clicks on the tiles open the service windows: the reference rates
// in a web window of this process, the deposit only past the broker's check,
// the capital flow in one child window that a second click raises.
#include "../shell_x11_fixture.h"
#include "app/config/settings.h"
#include "app/config/web_settings.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/function/function_grid.h"
#include "app/module/main/pages/function/function_page.h"
#include "app/module/main/pages/function/function_page_container.h"
#include "app/module/utils/function/capital_flow_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/loading/toast_text.h"
#include "simulator/config_routes.h"
#include "simulator/fund_page_routes.h"
#include "simulator/function_centre_book.h"
#include "simulator/service_pages.h"
#include "support/web_page_test.h"
#include "support/x11_stacking.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::AccountManager;
using qorvi::test::MainWindowApp;
using qorvi::test::screenWindowOf;
using qorvi::test::stacking;
using qorvi::test::waitUntil;
using qorvi::test::xdotool;
using window::WindowManager;
using window::wtest::await;

const bool kWebPages = qorvi::test::prepareWebPages();

// Deposits open for the first account; the broker refuses the second's.
const QString kOpenAccount = QStringLiteral("63000071");
const QString kRefusedAccount = QStringLiteral("63000072");
const QString kRefusal = QStringLiteral("您的账户暂未开通港币存款服务");

QString pathOf(const QString& url) { return QUrl(url).path(); }

class FunctionCentreShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_FUNCTION_PROBE_LIBRARY, kWebPages, [](sim::Simulator& s, sim::UserBook& users) {
                  for (const QString& number : {kOpenAccount, kRefusedAccount}) {
                    sim::UserBook::BookAccount account;
                    account.accountNo = number;
                    account.password = QStringLiteral("pw-") + number;
                    users.user(MainWindowApp::kMobile)->accounts.append(account);
                  }
                  fundPages = new sim::FundPageRoutes(s, users);  // lives as long as the simulator
                  fundPages->setDepositCheckFor(kRefusedAccount, std::pair{QStringLiteral("50203"), kRefusal});
                  sim::installServicePages(s);
                  // The broker names its first group otherwise than the built-in list.
                  configured = sim::functionCentreGroups(s.baseUrl(sim::Service::web));
                  configured[0]["nameHans"] = "证券服务";
                  s.setDynamicConfigSet(Json{{sim::kFunctionCentreCode, sim::functionCentreRecord(configured)}});
                }});
    if (!started()) return;
    AccountManager& accounts = AccountManager::shared();
    for (const QString& number : {kOpenAccount, kRefusedAccount}) {
      ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(number) != nullptr; }, MainWindowApp::kStartTimeoutMs));
      ASSERT_TRUE(await(accounts.login(number, QStringLiteral("pw-") + number)).isSuccess()) << number.toStdString();
    }
  }
  static void TearDownTestSuite() {
    if (started()) await(webview::closeAllWebViewWindows());
    stopShell();
  }
  void SetUp() override {
    ShellX11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, &toastWatch, [this] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status) toasts << *content->status;
    });
  }
  void TearDown() override { QObject::disconnect(&ui::LoadingController::instance(), nullptr, &toastWatch, nullptr); }

  // The function centre's grid shown now (the page rebuilds it on every new value).
  static FunctionGrid* grid() {
    auto* container = view().findChild<FunctionPageContainer*>();
    FunctionGrid* shown = container && container->isVisible() && container->page() ? container->page()->grid() : nullptr;
    return shown != nullptr && !shown->pageLayout().tiles.empty() ? shown : nullptr;
  }
  // Shows the function centre through a real click on its side-bar tab and
  // waits for the configuration fetched on the way.
  void openFunctionCentre() {
    auto& nav = main_layout::MainLayoutNavigator::shared();
    if (nav.activeBarKey() == QStringLiteral("function")) nav.setActiveBarKey(QStringLiteral("market"));
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const QString fetchPath = QString::fromLatin1(sim::kFullSetDynamicConfigPath);
    const int fetches = sim().hits(fetchPath);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("function")));
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([&] { return grid() != nullptr && sim().hits(fetchPath) > fetches; }, 15000));
    QTest::qWait(300);  // the fetched value arrives
    qorvi::test::drainEvents();
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(nav.activeBarKey(), QStringLiteral("function"));
  }
  // Scrolls the tile titled so into view and clicks it as the user would.
  static void clickTile(const QString& title) {
    FunctionGrid* shown = grid();
    ASSERT_NE(shown, nullptr);
    int tile = -1;
    for (int i = 0; i < static_cast<int>(shown->pageLayout().tiles.size()); ++i) {
      if (shown->title(i) == title) tile = i;
    }
    ASSERT_GE(tile, 0) << title.toStdString();
    const QRect box = shown->pageLayout().tiles[std::size_t(tile)].rect.toRect();
    QWidget* up = shown->parentWidget();
    while (up != nullptr && qobject_cast<FunctionPage*>(up) == nullptr) up = up->parentWidget();
    auto* page = qobject_cast<FunctionPage*>(up);
    ASSERT_NE(page, nullptr);
    const QPoint inPage = shown->mapTo(page->widget(), box.center());
    page->ensureVisible(inPage.x(), inPage.y(), 0, box.height());
    qorvi::test::drainEvents();
    clickOn(shown, box.center());
  }
  static std::shared_ptr<webview::CefWebViewController> windowTagged(const QString& tag) {
    for (const auto& c : webview::registeredWebViewControllers()) {
      if (c->isWindow() && c->windowTag() == tag && !c->isDisposed()) return c;
    }
    return nullptr;
  }
  static Json probe(qint64 child) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("function_probe"), QStringLiteral("common"), Json::object()}, child));
    } catch (const std::exception&) {
      return Json();
    }
  }

  static inline sim::FundPageRoutes* fundPages = nullptr;
  static inline Json configured;
  QObject toastWatch;
  QStringList toasts;
};

TEST_F(FunctionCentreShellX11Test, TheSideBarKeyShowsTheBrokersGroupsAndTheRatesTileOpensItsWindow) {
  ASSERT_NO_FATAL_FAILURE(openFunctionCentre());
  ASSERT_EQ(grid()->groups().size(), configured.size());
  EXPECT_EQ(grid()->heading(0), QStringLiteral("证券服务"));
  for (std::size_t i = 0; i < configured.size(); ++i) {
    EXPECT_EQ(grid()->heading(i).toStdString(), configured[i]["nameHans"].get<std::string>());
  }
  EXPECT_EQ(grid()->pageLayout().tiles.size(), 26u);

  const QString url = config::Settings::generalWebUrl() + QStringLiteral("/ex_rate");
  const int loadsBefore = sim().hits(pathOf(url));
  clickTile(QStringLiteral("参考汇率"));
  std::shared_ptr<webview::CefWebViewController> rates;
  ASSERT_TRUE(waitUntil([&] { return (rates = windowTagged(QStringLiteral("exchange"))) && rates->value(); }, 15000));
  EXPECT_EQ(rates->initialUrl().value_or(QString()), url);
  // The browser's own window, fixed at 375 × 700, showing the broker's page.
  QWidget* shown = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == QStringLiteral("参考汇率")) shown = top;
    }
    return shown != nullptr;
  }, 15000));
  EXPECT_EQ(shown->size(), QSize(375, 700));
  EXPECT_EQ(shown->minimumSize(), shown->maximumSize());
  EXPECT_TRUE(waitUntil([&] { return sim().hits(pathOf(url)) > loadsBefore; }, 30000)) << "the page never loaded";

  // The click is in the main window's statistics, with the tile's title.
  const std::vector<Json> records = MainWindowApp::uploadedStatistics();
  const auto click = std::find_if(records.begin(), records.end(), [](const Json& r) {
    const Json detail = r.value("detail", Json::object());
    return r.value("type", "") == "click" && detail.value("key", "") == "clickFunction" &&
           detail.value("description", "") == "参考汇率";
  });
  ASSERT_NE(click, records.end()) << records.size() << " records uploaded";
  EXPECT_EQ((*click)["detail"].value("page", ""), "main/function") << click->dump();
  await(webview::closeWebViewWindowByTag(QStringLiteral("exchange")));
}

TEST_F(FunctionCentreShellX11Test, TheDepositTileOpensTheBusinessPageOnlyPastTheBrokersCheck) {
  const QString tag = QStringLiteral("business/11001");
  ASSERT_NO_FATAL_FAILURE(openFunctionCentre());
  const int checks = sim().hits(QString::fromLatin1(sim::kCheckDomesticPath));

  // Refused: the reason shows, nothing opens.
  (void)AccountManager::shared().switchToAccount(kRefusedAccount);
  ASSERT_EQ(AccountManager::shared().account()->accountNo, kRefusedAccount);
  clickTile(QStringLiteral("存款"));
  ASSERT_TRUE(waitUntil([&] { return toasts.contains(kRefusal); }, 10000)) << toasts.join(u'|').toStdString();
  // On the main window's overlay.
  EXPECT_TRUE(waitUntil([&] {
    for (auto* box : view().findChildren<ui::IndicatorContainer*>()) {
      if (box->isVisible() && box->statusText() != nullptr && box->statusText()->text() == kRefusal) return true;
    }
    return false;
  }, 3000));
  EXPECT_EQ(sim().hits(QString::fromLatin1(sim::kCheckDomesticPath)), checks + 1);
  QTest::qWait(300);
  EXPECT_EQ(windowTagged(tag), nullptr);

  // Open: the deposit page of the business platform, in its window.
  QTest::qWait(1100);  // past the checker's memory of the last answer
  (void)AccountManager::shared().switchToAccount(kOpenAccount);
  ASSERT_EQ(AccountManager::shared().account()->accountNo, kOpenAccount);
  toasts.clear();
  clickTile(QStringLiteral("存款"));
  std::shared_ptr<webview::CefWebViewController> deposit;
  ASSERT_TRUE(waitUntil([&] { return (deposit = windowTagged(tag)) != nullptr; }, 15000));
  EXPECT_EQ(deposit->initialUrl().value_or(QString()), config::WebSettings::odsPlatformUrl() + tag);
  EXPECT_EQ(sim().hits(QString::fromLatin1(sim::kCheckDomesticPath)), checks + 2);
  EXPECT_FALSE(toasts.contains(kRefusal));
  await(webview::closeWebViewWindowByTag(tag));
}

TEST_F(FunctionCentreShellX11Test, TheCapitalFlowTileClickedAgainRaisesTheOneWindow) {
  ASSERT_NO_FATAL_FAILURE(openFunctionCentre());
  const QList<qint64> before = WindowManager::instance().readySubWindowIds();
  clickTile(QStringLiteral("资金流水"));
  qint64 child = 0;
  Json shown;
  // Shown once its limits are set (setting them makes the native window anew).
  ASSERT_TRUE(waitUntil([&] {
    const auto found = await(WindowManager::instance().windowIdFor(function::CapitalFlowWindow::kType));
    if (found) shown = probe(child = *found);
    return shown.is_object() && shown["minimum"] == shown["maximum"];
  }, MainWindowApp::kStartTimeoutMs)) << shown.dump();
  QTest::qWait(300);
  shown = probe(child);
  EXPECT_EQ(shown["title"], "资金流水");
  EXPECT_EQ(shown["size"], (Json{375, 700}));
  EXPECT_EQ(shown["maximum"], (Json{375, 700}));
  EXPECT_EQ(shown["url"], (config::Settings::generalWebUrl() + QStringLiteral("/capital")).toStdString());
  const qint64 native = screenWindowOf(shown["winId"].get<qint64>());
  ASSERT_TRUE(stacking().contains(native)) << shown.dump();

  // The main window goes on top; the second click brings the same window back over it.
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), mainWindowId()}));
  ASSERT_TRUE(waitUntil([&] { return stacking().indexOf(view().window()->winId()) > stacking().indexOf(native); }));
  clickTile(QStringLiteral("资金流水"));
  EXPECT_TRUE(waitUntil([&] { return stacking().indexOf(native) > stacking().indexOf(view().window()->winId()); }, 10000))
      << "the window stayed behind: " << native << " main " << view().window()->winId() << " in "
      << qorvi::test::stackingText();
  QTest::qWait(500);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), before.size() + 1);
  EXPECT_EQ(await(WindowManager::instance().windowIdFor(function::CapitalFlowWindow::kType)), child);
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
}  // namespace qorvi::module::main
