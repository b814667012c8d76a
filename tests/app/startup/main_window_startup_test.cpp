// The main window's start-up as the entry runs it, in this process against
// the simulated broker: the steps in their order with their waits (watched
// through the start-up probe), a report raised before statistics start
// reaching the statistics afterwards, the window shown at its signed-out size
// with its title, and the root's app-wide objects offered to the pages.
#include "app/root/window/app_main.h"
#include "app/core/window/window_flag.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/function_white_list_manager.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/loading_overlay_turns.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/root/startup/build_app.h"
#include "app/root/startup/init_app.h"
#include "app_theme/app_theme.h"
#include "app_theme/theme_type.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"
#include "support/main_window_app.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qorvi;
using startup::StepEvent;
using test::MainWindowApp;

struct Seen {
  int number;
  StepEvent event;
  bool started;
};

class MainWindowStartupSequence : public testing::Test {
protected:
  static void SetUpTestSuite() {
    startup::setStartupProbe([](const startup::StartupStep& step, StepEvent event) {
      seen.push_back({step.number, event, step.kind == startup::StepKind::started});
      if (step.number == 14 && event == StepEvent::begin) {
        flagAtReport = ErrorGuard::instance().windowFlag();
        ErrorGuard::instance().reportMessage(QStringLiteral("StartupProbe"),
                                             QStringLiteral("raised before statistics"));
      }
    });
    QString error;
    started = MainWindowApp::start(QString(), QString(), &error);
    if (!started) std::fprintf(stderr, "main window not started: %s\n", qPrintable(error));
  }
  void SetUp() override { ASSERT_TRUE(started); }

  static QWidget* page() { return MainWindowApp::view().findChild<AppMain*>()->findChild<navigator::Navigator*>(); }

  // Position of a step's event in what the probe saw; -1 when not seen.
  static int at(int number, StepEvent event) {
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].number == number && seen[i].event == event) return static_cast<int>(i);
    }
    return -1;
  }

  static inline bool started = false;
  static inline std::vector<Seen> seen;
  static inline QString flagAtReport;
};

TEST_F(MainWindowStartupSequence, ShowsTheWindowAtItsSignedOutSizeWithItsTitle) {
  QWidget* window = MainWindowApp::view().window();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(test::waitUntil([&] { return window->size() == QSize(704, 428); }, 10000))
      << "size " << window->width() << "x" << window->height();
  EXPECT_EQ(window->windowTitle(), u"宏川证券国际"_qs);
  EXPECT_EQ(startup::initAppRuns(), 1);
}

TEST_F(MainWindowStartupSequence, RunsTheStepsInOrderAwaitingEveryDoneStep) {
  ASSERT_TRUE(test::waitUntil([] { return at(3, StepEvent::end) >= 0; }, 10000)) << "the locale was never applied";
  std::vector<int> begun;
  for (const Seen& s : seen) {
    EXPECT_NE(s.event, StepEvent::failed) << "step " << s.number << " failed";
    if (s.event == StepEvent::begin) begun.push_back(s.number);
  }
  ASSERT_GE(begun.size(), 2u);
  EXPECT_EQ(begun.front(), 1);
  EXPECT_EQ(begun.back(), 26);
  for (std::size_t i = 1; i < begun.size(); ++i) EXPECT_LT(begun[i - 1], begun[i]);
  // A done step has ended before the next one begins.
  for (std::size_t i = 0; i + 1 < begun.size(); ++i) {
    if (at(begun[i], StepEvent::begin) >= 0 && !seen[at(begun[i], StepEvent::begin)].started) {
      EXPECT_LT(at(begun[i], StepEvent::end), at(begun[i + 1], StepEvent::begin)) << "step " << begun[i];
    }
  }
  // The locale step is left running: it ends only once the store step has
  // opened the store, later steps having begun meanwhile.
  EXPECT_GT(at(3, StepEvent::end), at(4, StepEvent::begin));
  EXPECT_GT(at(3, StepEvent::end), at(10, StepEvent::begin));
}

TEST_F(MainWindowStartupSequence, AReportRaisedBeforeStatisticsReachesThemAfterwards) {
  EXPECT_EQ(flagAtReport, QString::fromLatin1(window::kMainWindowFlag));
  EXPECT_EQ(ErrorGuard::instance().bufferedCount(), 0u);
  bool found = false;
  for (const Json& record : MainWindowApp::uploadedStatistics()) {
    if (record.value("type", "") != "exception") continue;
    const std::string error = record["detail"].value("error", "");
    if (error.find("raised before statistics") != std::string::npos) found = true;
  }
  EXPECT_TRUE(found) << "the early report never became an exception record";
}

TEST_F(MainWindowStartupSequence, TheRootOffersTheAppWideObjectsToEveryPage) {
  ASSERT_NE(page(), nullptr);
  QWidget* top = MainWindowApp::view().findChild<QWidget*>(QString::fromLatin1(startup::kTopProvider));
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isAncestorOf(page()));
  QWidget* p = page();
  EXPECT_EQ(state::maybeRead<module::CurrentStockManager>(p), &module::CurrentStockManager::instance());
  EXPECT_EQ(state::maybeRead<theme::AppTheme>(p), &theme::AppTheme::instance());
  EXPECT_EQ(state::maybeRead<l10n::L10nProvider>(p), &l10n::L10nProvider::shared());
  EXPECT_EQ(state::maybeRead<providers::UserManager>(p), &providers::UserManager::shared());
  EXPECT_EQ(state::maybeRead<providers::AccountManager>(p), &providers::AccountManager::shared());
  EXPECT_NE(state::maybeRead<providers::MainTabsManager>(p), nullptr);
  EXPECT_EQ(state::maybeRead<providers::TradeManager>(p), &providers::TradeManager::shared());
  EXPECT_EQ(state::maybeRead<providers::FundManager>(p), &providers::FundManager::shared());
  EXPECT_EQ(state::maybeRead<providers::PermissionManager>(p), &providers::PermissionManager::shared());
  EXPECT_EQ(state::maybeRead<providers::MessageCenterViewModel>(p), &providers::MessageCenterViewModel::shared());
  EXPECT_NE(state::maybeRead<providers::NotificationTopicProvider>(p), nullptr);
  EXPECT_EQ(state::maybeRead<providers::EasyLoadingTrunsProvider>(p), &providers::EasyLoadingTrunsProvider::instance());
  EXPECT_NE(state::maybeRead<providers::GroupNotificationTopicProvider>(p), nullptr);
  EXPECT_NE(state::maybeRead<providers::GlobalNotificationTopicProvider>(p), nullptr);
  auto* revoke = state::maybeRead<providers::RevokeNotificationTopicProvider>(p);
  ASSERT_NE(revoke, nullptr);
  EXPECT_TRUE(revoke->defaultData().ids.isEmpty());
  EXPECT_EQ(state::maybeRead<providers::DynamicConfigManager>(p), &providers::DynamicConfigManager::shared());
  EXPECT_EQ(state::maybeRead<splash::SplashScreenManager>(p), &splash::SplashScreenManagerImp::instance());
  EXPECT_EQ(state::maybeRead<quote::GreyMarketQuoteProvider>(p), &quote::GreyMarketQuoteProvider::shared());
  EXPECT_EQ(state::maybeRead<main_layout::MainLayoutNavigator>(p), &main_layout::MainLayoutNavigator::shared());
  EXPECT_EQ(state::maybeRead<proxy::ProxyTool>(p), &proxy::ProxyTool::shared());
  EXPECT_NE(state::maybeRead<l10n::AssetNameProvider>(p), nullptr);
  EXPECT_EQ(state::maybeRead<providers::FunctionWhiteListManager>(p), &providers::FunctionWhiteListManager::shared());
}

// Runs last: it changes the theme and the signed-out page.
TEST_F(MainWindowStartupSequence, ZTheLoginPageIsLightWhateverTheUsersTheme) {
  auto* main = MainWindowApp::view().findChild<AppMain*>();
  providers::UserManager& user = providers::UserManager::shared();
  ASSERT_FALSE(main->showsSignedOutPage());
  theme::AppTheme& chosen = theme::AppTheme::instance();
  chosen.setThemeType(theme::pcDarkTheme());
  QPointer<QWidget> page;
  bool lightWhileBuilt = false;
  AppMain::setSignedOutPage([&](QWidget* parent) {
    page = new QWidget(parent);
    lightWhileBuilt = theme::AppTheme::of(page).isLight();
    return page.data();
  });
  user.cleanSession();  // a local sign-out raises the flag
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(main->showsSignedOutPage());
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(lightWhileBuilt);
  EXPECT_TRUE(theme::AppTheme::of(page).isLight());
  // The user's choice and the current kind the requests send are untouched.
  EXPECT_FALSE(chosen.isLight());
  EXPECT_EQ(&theme::AppTheme::instance(), &chosen);
  EXPECT_EQ(theme::currentThemeType(), &theme::pcDarkTheme());

  AppMain::setSignedOutPage({});
  user.notifyListeners();
  EXPECT_FALSE(main->showsSignedOutPage());
  chosen.setThemeType(theme::pcLightTheme());
}

}  // namespace
