// The application's route tables against the rows they are meant to hold, the
// conventions their actions share, and the function actions defined so far.
#include "app/root/routes/module_list.h"

#include "app/core/controller/action_conventions.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/controller/page_router.h"
#include "app/config/settings.h"
#include "app/module/_main/config/routes.h"
#include "app/module/example/config/routes.h"
#include "app/module/ipo/config/routes.h"
#include "app/module/main/config/function_routes.h"
#include "app/module/main/config/routes.h"
#include "app/module/mine/config/routes.h"
#include "app/module/user_account/config/routes.h"
#include "app/module/watchlist/config/routes.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_page.h"
#include "app/module/main/pages/asset/order_list_containers.h"
#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/trade_history_page.h"
#include "app/module/utils/trade/order_list/trade_order_list_page.h"
#include "app/module/_main/pages/trade/trade_exchange_page.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/module/watchlist/pages/landscape/watch_stocks_landscape.h"
#include "app/providers/account_manager.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "hot_keys/hot_keys_manager.h"
#include "route_table_rows.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::config {
namespace {

using test::Args;
using test::RouteRow;
using test::RowKind;

// Rows landed beyond the tables, for developers only.
const QStringList kAdditionalDevelopmentRows = {QStringLiteral("example/component_gallery")};

// The table members through which other code opens a route, by full path.
QHash<QString, std::shared_ptr<controller::Target>> handles(const ModuleList& list) {
  return {
      {QStringLiteral("main2/"), list.main2->home},
      {QStringLiteral("main2/landing_preview"), list.main2->landingPreview},
      {QStringLiteral("main2/web_view"), list.main2->webView},
      {QStringLiteral("main2/doc_detail_webview"), list.main2->docDetailWebview},
      {QStringLiteral("main2/search"), list.main2->search},
      {QStringLiteral("main2/settings"), list.main2->settings},
      {QStringLiteral("main2/aboutUs"), list.main2->aboutUs},
      {QStringLiteral("main2/develop_tools"), list.main2->developTools},
      {QStringLiteral("main2/l10n_config"), list.main2->l10nConfig},
      {QStringLiteral("main2/trade_page"), list.main2->tradePage},
      {QStringLiteral("main2/trade_order_list"), list.main2->tradeOrderList},
      {QStringLiteral("main2/trade_history_list"), list.main2->tradeHistoryList},
      {QStringLiteral("main2/trade_order_detail"), list.main2->tradeOrderDetail},
      {QStringLiteral("main2/trade_exchange_rate"), list.main2->tradeExchangeRate},
      {QStringLiteral("main2/update_currency"), list.main2->updateCurrency},
      {QStringLiteral("main2/trading_session_intro"), list.main2->tradingSessionIntro},
      {QStringLiteral("main2/net_turnover_in_rank"), list.main2->netTurnoverInRank},
      {QStringLiteral("main2/change_rate_rank"), list.main2->changeRateRank},
      {QStringLiteral("main2/traded_rank"), list.main2->tradedRank},
      {QStringLiteral("main2/shareholdings_rank"), list.main2->shareholdingsRank},
      {QStringLiteral("main2/message-notification"), list.main2->messageNotification},
      {QStringLiteral("main2/ah_premium"), list.main2->ahPremium},
      {QStringLiteral("main2/derivative"), list.main2->derivative},
      {QStringLiteral("main2/pdfViewer"), list.main2->pdfViewer},
      {QStringLiteral("main2/account_rollover"), list.main2->accountRollover},
      {QStringLiteral("main2/account_mystatement"), list.main2->accountMystatement},
      {QStringLiteral("ipo/ipo_center"), list.ipo->ipoCenter},
      {QStringLiteral("ipo/ipo_detail"), list.ipo->ipoDetail},
      {QStringLiteral("ipo/ipo_apply"), list.ipo->ipoApply},
      {QStringLiteral("ipo/ipo_record"), list.ipo->ipoRecord},
      {QStringLiteral("ipo/ipo_record_detail"), list.ipo->ipoRecordDetail},
      {QStringLiteral("ipo/ipo_apply_confirm"), list.ipo->ipoApplyConfirm},
      {QStringLiteral("ipo/ipo_apply_success"), list.ipo->ipoApplySuccess},
      {QStringLiteral("ipo/ipo_apply_fail"), list.ipo->ipoApplyFail},
      {QStringLiteral("ipo/ipoBanner"), list.ipo->ipoBanner},
      {QStringLiteral("watchlist/watchlist_group_manage"), list.watchlist->watchlistGroupManage},
      {QStringLiteral("watchlist/watchlist_landscape"), list.watchlist->watchlistLandscape},
      {QStringLiteral("main/"), list.main->home},
      {QStringLiteral("mine/themed-setting"), list.mine->themedSetting},
      {QStringLiteral("function/moneyRate"), list.function->moneyRate},
      {QStringLiteral("userAccount/user_login"), list.userAccount->userLogin},
      {QStringLiteral("userAccount/account_login"), list.userAccount->accountLogin},
      {QStringLiteral("userAccount/region_list"), list.userAccount->regionList},
      {QStringLiteral("userAccount/retrieve-account-otp"), list.userAccount->retrieveAccountOtp},
      {QStringLiteral("userAccount/retrieve-account-success"), list.userAccount->retrieveAccountSuccess},
      {QStringLiteral("userAccount/retrieve-account-password"), list.userAccount->retrieveAccountPassword},
      {QStringLiteral("userAccount/retrieve-account-password-reset"), list.userAccount->retrieveAccountPasswordReset},
      {QStringLiteral("userAccount/personal_profile"), list.userAccount->personalProfile},
      {QStringLiteral("userAccount/retrieve-account-password-only_reset"), list.userAccount->retrieveAccountPasswordOnlyReset},
      {QStringLiteral("userAccount/update-account-info"), list.userAccount->updateAccountInfo},
      {QStringLiteral("userAccount/user_mobile_phone"), list.userAccount->userMobilePhone},
      {QStringLiteral("userAccount/update_mobile_phone"), list.userAccount->updateMobilePhone},
      {QStringLiteral("userAccount/user_info"), list.userAccount->userInfo},
      {QStringLiteral("userAccount/account_manage"), list.userAccount->accountManage},
      {QStringLiteral("userAccount/test_home"), list.userAccount->testHome},
      {QStringLiteral("userAccount/bcan_page"), list.userAccount->bcanPage},
      {QStringLiteral("userAccount/bcan_agree_page"), list.userAccount->bcanAgreePage},
      {QStringLiteral("example/big-table"), list.example->bigTable},
      {QStringLiteral("example/test_controller"), list.example->testController},
      {QStringLiteral("quotes/warrants-center"), list.warrantsCenter()},
      {QStringLiteral("quotes/all-hk-stock"), list.allHkStock()},
      {QStringLiteral("quotes/industry-concept-list"), list.industryConceptList()},
      {QStringLiteral("quotes/quote-etf"), list.quoteEtf()},
      {QStringLiteral("quotes/kline_detail"), list.klineDetail()},
      {QStringLiteral("quotes/asset_detail"), list.assetDetail()},
      {QStringLiteral("quotes/grey_market_detail"), list.greyMarketDetail()},
      {QStringLiteral("quotes/warrants-search-result"), list.warrantsSearchResult()},
      {QStringLiteral("quotes/us-etf"), list.usEtf()},
      {QStringLiteral("quotes/stock-ranking"), list.stockRanking()},
  };
}

QString describe(const RouteRow& row) { return row.fullPath(); }

void expectRow(const controller::Target& target, const RouteRow& row) {
  SCOPED_TRACE(describe(row).toStdString());
  EXPECT_EQ(target.path(), row.fullPath());
  EXPECT_EQ(target.isPage(), row.kind == RowKind::page);
  EXPECT_EQ(target.isDevelopment(), row.development);
  const std::optional<controller::ExtData>& ext = target.extData();
  QList<controller::AccessType> accesses;
  if (row.userLogin) accesses << controller::AccessType::userLogin;
  if (row.tradeLogin) accesses << controller::AccessType::tradeLogin;
  EXPECT_EQ(ext ? ext->accesses().value_or(QList<controller::AccessType>()) : QList<controller::AccessType>(), accesses);
  EXPECT_EQ(ext ? ext->rotate().value_or(0) : 0, row.rotate);
  if (!target.isPage()) return;
  const auto& page = static_cast<const controller::PageRouter&>(target);
  const controller::ArgumentKind kinds[] = {controller::ArgumentKind::map, controller::ArgumentKind::mapOrNone,
                                            controller::ArgumentKind::any};
  EXPECT_EQ(page.argumentKind(), kinds[int(row.args)]);
  EXPECT_EQ(page.transitionType(),
            row.instant ? navigator::TransitionType::none : navigator::TransitionType::slideFromRight);
  EXPECT_FALSE(page.transitionBuilder());
  ASSERT_TRUE(ext.has_value());
  EXPECT_EQ(ext->description(), row.description);
}

TEST(RouteTablesTest, DefinedRowsFollowTheTablesInOrderAndPendingRowsStayUndefined) {
  const auto list = std::make_shared<ModuleList>();
  QHash<QString, std::shared_ptr<controller::Target>> kept = handles(*list);
  for (const auto& module : list->modules()) {
    SCOPED_TRACE(module->path().toStdString());
    std::vector<RouteRow> expected;
    QStringList pending;
    for (const RouteRow& row : test::routeRows()) {
      if (row.module != module->path()) continue;
      if (row.pending) {
        pending << row.fullPath();
      } else {
        expected.push_back(row);
      }
    }
    std::size_t next = 0;
    for (const auto& target : module->targets()) {
      if (next == expected.size() && kAdditionalDevelopmentRows.contains(target->path())) {
        EXPECT_TRUE(target->isDevelopment()) << target->path().toStdString();
        continue;
      }
      // A defined row is never also pending, and rows keep the tables' order.
      EXPECT_FALSE(pending.contains(target->path())) << target->path().toStdString() << " is defined but pending";
      ASSERT_LT(next, expected.size()) << target->path().toStdString() << " is not a row of the table here";
      expectRow(*target, expected[next]);
      if (expected[next].handle) {
        ASSERT_TRUE(kept.contains(target->path())) << target->path().toStdString() << " needs a table member";
        // The member is the entry found by its path (the first of its path).
        EXPECT_EQ(kept.take(target->path()), module->find(target->path()));
      }
      ++next;
    }
    EXPECT_EQ(next, expected.size()) << "rows missing from the table";
  }
  EXPECT_TRUE(kept.isEmpty()) << "members kept for rows that are not defined: "
                              << kept.keys().join(QStringLiteral(", ")).toStdString();
}

class DefinedRoutesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A window always has its home page below any dialog.
    (void)navigatorWidget.push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
        navigator::TransitionType::none));
    navigatorWidget.resize(800, 600);
    navigatorWidget.show();
    controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
    accounts.updateCurrentAccount(nullptr);
    accounts.updateAccountList({});
  }
  void TearDown() override {
    accounts.updateCurrentAccount(nullptr);
    accounts.updateAccountList({});
    controller::AppController::resetInstance();

  }

  [[nodiscard]] std::optional<QString> toast() const {
    const auto& content = loading.content();
    return content ? content->status : std::nullopt;
  }
  // The action of the dialog on screen (a closed one may linger until deleted).
  [[nodiscard]] ui::QORVDialogAction* dialogAction() const {
    for (auto* action : navigatorWidget.findChildren<ui::QORVDialogAction*>()) {
      if (ui::DialogContext::of(action).isActive()) return action;
    }
    return nullptr;
  }
  providers::AccountPtr signInAccount() {
    auto account = std::make_shared<providers::Account>();
    account->accountNo = QStringLiteral("80001");
    account->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("session"), QStringLiteral("key"));
    accounts.updateAccountList({account});
    accounts.updateCurrentAccount(account);
    return account;
  }

  std::shared_ptr<ModuleList> list = std::make_shared<ModuleList>();
  navigator::Navigator navigatorWidget{&controller::globalNavigatorKey()};
  providers::AccountManager& accounts = providers::AccountManager::shared();
  ui::LoadingController loading;
};

// The account test page can copy one account's session onto another: no link
// or data path reaches it, nor the developer options, in a production build.
TEST_F(DefinedRoutesTest, TheDeveloperPagesAreOutOfReachOfLinksAndDataInAProductionBuild) {
  controller::AppController& app = *controller::AppController::instance();
  app.setDataReachesDevelopmentRoutes(false);
  for (const QString& path : {QStringLiteral("userAccount/test_home"), QStringLiteral("mine/developer")}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_THROW((void)async::blockingWait(app.link(QStringLiteral("qorv://push/") + path)), controller::NavigationError);
    EXPECT_THROW((void)async::blockingWait(app.run(u'/' + path)), controller::NavigationError);
    EXPECT_THROW((void)async::blockingWait(app.pushFromData(u'/' + path)), controller::NavigationError);
    QCoreApplication::processEvents();
    EXPECT_EQ(navigatorWidget.routes().size(), 1u) << "a page opened";
  }
  // The application's own code still opens them.
  (void)app.push(QStringLiteral("/mine/developer"));
  QCoreApplication::processEvents();
  EXPECT_EQ(navigatorWidget.routes().size(), 2u);
  (void)navigatorWidget.pop();
  QCoreApplication::processEvents();
}

TEST_F(DefinedRoutesTest, APendingRowAnswersLikeAnUnknownPath) {
  for (const QString& path : {QStringLiteral("/mine/no_such_page")}) {
    try {
      (void)async::blockingWait(controller::AppController::invokePath(path, {}));
      ADD_FAILURE() << path.toStdString() << " was found";
    } catch (const controller::NavigationError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("找不到 %1 所对应页面信息").arg(path));
    }
  }
}

// The landscape watchlist is a defined page: it opens its group at once, and
// without the required group id it opens nothing.
TEST_F(DefinedRoutesTest, TheLandscapeWatchlistOpensItsGroupAtOnceAndNeedsAGroupId) {
  const QString path = QStringLiteral("/watchlist/watchlist_landscape");
  const auto opened = [this] { return navigatorWidget.findChildren<module::watchlist::WatchStocksLandscapeContainer*>(); };
  bool failed = false;
  try {
    (void)async::blockingWait(controller::AppController::instance()->push(path));
  } catch (const std::exception&) {
    failed = true;
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(failed) << "no error without a group id";
  EXPECT_TRUE(opened().isEmpty()) << "opened without a group id";
  auto pushed = controller::AppController::instance()->push(path, QVariantMap{{QStringLiteral("groupId"), 2}});
  const bool open = qorvi::test::waitUntil([&] { return !opened().isEmpty(); }, 3000);
  if (!open && pushed.isReady()) {
    try {
      (void)async::blockingWait(std::move(pushed));
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
  ASSERT_TRUE(open) << "the page did not open";
  const auto pages = opened();
  ASSERT_EQ(pages.size(), 1);
  ASSERT_NE(pages.front()->page(), nullptr);
  EXPECT_EQ(pages.front()->page()->viewModel().groupId(), 2);
  // No transition: on top and shown at once.
  EXPECT_TRUE(pages.front()->isVisible());
  (void)navigatorWidget.pop();
  QCoreApplication::processEvents();
}

TEST_F(DefinedRoutesTest, LogoutAccountWithoutASignedInAccountOnlyTellsSo) {
  (void)async::blockingWait(controller::AppController::invokePath(QStringLiteral("/function/logout_account"), {}));
  EXPECT_EQ(toast(), QStringLiteral("您还未登录"));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogAction(), nullptr);
}

TEST_F(DefinedRoutesTest, LogoutAccountSignsOutOnConfirmationAndSkipsASessionEndedElsewhere) {
  for (const bool endedElsewhere : {false, true}) {
    SCOPED_TRACE(endedElsewhere);
    const providers::AccountPtr account = signInAccount();
    (void)async::blockingWait(controller::AppController::invokePath(QStringLiteral("/function/logout_account"), {}));
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return dialogAction() != nullptr; }, 2000));
    EXPECT_EQ(dialogAction()->button()->width(), 88);
    if (endedElsewhere) account->logout();
    loading.dismiss();
    const ui::DialogContext dialog = ui::DialogContext::of(dialogAction());
    ASSERT_TRUE(dialog.isActive());
    QTest::mouseClick(dialogAction()->button(), Qt::LeftButton);
    EXPECT_FALSE(account->tradeSession.has_value());
    EXPECT_FALSE(accounts.isAccountLogin());
    EXPECT_EQ(toast(), QStringLiteral("退出成功"));
    // The dialog is gone once confirmed.
    EXPECT_FALSE(dialog.isActive());
    // Its closing transition ends and the dialog is deleted.
    ASSERT_TRUE(qorvi::test::waitUntil(
        [this] {
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return navigatorWidget.findChildren<ui::QORVDialogAction*>().isEmpty();
        },
        3000));
  }
}

TEST_F(DefinedRoutesTest, UpdateCurrencyRefusesAnyButAnExactCodeWithADebugLine) {
  // In the main window a code would switch at once (a sub-window forwards it).
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  const providers::AccountPtr account = signInAccount();
  account->currencyType = QStringLiteral("USD");
  QStringList lines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&lines](app_core::LogLevel level, const QString& line) {
    if (level == app_core::LogLevel::debug) lines << line;
  });
  const QString path = QStringLiteral("/main2/update_currency");
  for (const QVariant& code : {QVariant(QStringLiteral("hkd")), QVariant(QStringLiteral("EUR")), QVariant(1)}) {
    (void)async::blockingWait(controller::AppController::invokePath(path, {{QStringLiteral("currency"), code}}));
  }
  (void)async::blockingWait(controller::AppController::invokePath(path, {}));
  EXPECT_EQ(account->currencyType, QStringLiteral("USD"));
  EXPECT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
  app_core::QORVLog::logger().reset();
}

TEST(ActionConventionsTest, TradingSessionIntroAddressCarriesTheAfterHoursSwitch) {
  const QString base = config::Settings::generalWebUrl();
  EXPECT_EQ(module::main2::tradingSessionIntroUrl(true),
            base + QStringLiteral("/trade/us_trading_session_intro?usTradeAfterTimeSwitch=true"));
  EXPECT_EQ(module::main2::tradingSessionIntroUrl(false),
            base + QStringLiteral("/trade/us_trading_session_intro?usTradeAfterTimeSwitch=false"));
}

TEST(ActionConventionsTest, MissingContextAndGuardedFailures) {
  controller::AppController::resetInstance();
  int ran = 0;
  const auto body = [&ran](QWidget*, QVariantMap) -> QCoro::Task<QVariant> {
    ++ran;
    co_return QVariant(1);
  };
  // No navigator in this window yet.
  ASSERT_EQ(controller::navigatorContext(), nullptr);
  EXPECT_FALSE(async::blockingWait(controller::needsContext(body)({})).isValid());
  EXPECT_THROW((void)async::blockingWait(controller::requiresContext(body)({})), controller::MissingContextError);
  EXPECT_EQ(ran, 0);

  QStringList lines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&lines](app_core::LogLevel level, const QString& line) {
    if (level == app_core::LogLevel::debug) lines << line;
  });
  const QVariant quiet = async::blockingWait(controller::guarded(controller::requiresContext(body))({}));
  app_core::QORVLog::logger().reset();
  EXPECT_FALSE(quiet.isValid());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().contains(QStringLiteral("no navigator context"))) << lines.first().toStdString();

  navigator::Navigator mounted{&controller::globalNavigatorKey()};
  EXPECT_EQ(async::blockingWait(controller::needsContext(body)({})), QVariant(1));
  EXPECT_EQ(ran, 1);
}

// The two order-detail pages: a past order from the record it is given (a
// map of its keys), none without one; today's order without a trading
// account shows the empty state and asks nothing.
TEST_F(DefinedRoutesTest, TheOrderDetailPagesTakeTheirOrder) {
  using module::tables::HistoryOrderDetailContainer;
  using module::tables::OrderDetailContainer;
  const auto past = [this] { return navigatorWidget.findChildren<HistoryOrderDetailContainer*>(); };
  bool failed = false;
  try {
    (void)async::blockingWait(
        controller::AppController::instance()->push(QStringLiteral("/main2/trade_history_detail"), QVariantMap{}));
  } catch (const std::exception&) {
    failed = true;
  }
  EXPECT_TRUE(failed) << "no error without a record";
  auto pushed = controller::AppController::instance()->push(
      QStringLiteral("/main2/trade_history_detail"),
      QVariantMap{{QStringLiteral("orderData"), QVariantMap{{QStringLiteral("orderId"), QStringLiteral("H7")},
                                                            {QStringLiteral("orderQty"), 200}}}});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !past().isEmpty(); }, 3000));
  EXPECT_EQ(past().first()->model().selectOrderId(), "H7");
  EXPECT_DOUBLE_EQ(past().first()->model().selectOrder().orderQty.value_or(0), 200);

  auto today = controller::AppController::instance()->push(QStringLiteral("/main2/trade_order_detail"),
                                                           QVariantMap{{QStringLiteral("orderNo"), QStringLiteral("D1")}});
  const auto shown = [this] { return navigatorWidget.findChildren<OrderDetailContainer*>(); };
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !shown().isEmpty(); }, 3000));
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return shown().first()->model().loadStatus() == module::finance::LoadStatus::noData; }, 3000));
  EXPECT_EQ(shown().first()->model().selectOrderNo(), "D1");
}

// The assets page's order lists: each route shows its container in a 650 x
// 500 dialog with its title; the today's one holds the order list page.
TEST_F(DefinedRoutesTest, TheOrderListDialogsHoldTheirContainers) {
  module::main2::RouterList::setOrderListContents([] { return new module::main::OrderTodayContainer; },
                                                  [] { return new module::main::OrderHistoryContainer; });
  module::main::OrderTodayContainer::setPageBuilder(
      [](QWidget* parent) { return new module::trade::order_list::TradeOrderListPage(parent); });
  module::main::OrderHistoryContainer::setPageBuilder(
      [](QWidget* parent) { return new module::trade::order_list::TradeHistoryPage({}, parent); });
  const auto dialogs = [this] { return navigatorWidget.findChildren<ui::DesktopDialog*>(); };
  struct Case {
    const char* path;
    const char* title;
  };
  for (const Case& c : {Case{"/main2/trade_order_list", "今日订单"}, Case{"/main2/trade_history_list", "历史订单"}}) {
    SCOPED_TRACE(c.path);
    auto closed = std::make_shared<bool>(false);
    async::spawn([path = QString::fromLatin1(c.path), closed]() -> QCoro::Task<void> {
      QCoro::Task<QVariant> shown = controller::AppController::invokePath(path, QVariantMap());
      co_await std::move(shown);
      *closed = true;
    });
    ui::DesktopDialog* dialog = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          for (ui::DesktopDialog* d : dialogs()) {
            if (d->isVisible()) dialog = d;
          }
          return dialog != nullptr;
        },
        3000));
    EXPECT_EQ(dialog->sizeHint(), QSize(650, 500));
    if (std::string_view(c.path) == "/main2/trade_order_list") {
      auto* container = qobject_cast<module::main::OrderTodayContainer*>(dialog->page());
      ASSERT_NE(container, nullptr);
      EXPECT_NE(qobject_cast<module::trade::order_list::TradeOrderListPage*>(container->content()), nullptr);
    } else {
      auto* container = qobject_cast<module::main::OrderHistoryContainer*>(dialog->page());
      ASSERT_NE(container, nullptr);
      auto* page = qobject_cast<module::trade::order_list::TradeHistoryPage*>(container->content());
      ASSERT_NE(page, nullptr);
      EXPECT_NE(page->strip(), nullptr);
      EXPECT_TRUE(page->options().canLoadMore);
    }
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(dialog));
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << texts.join(u',').toStdString();
    dialog->pop();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return *closed; }, 3000));
  }
  module::main2::RouterList::setOrderListContents({}, {});
  module::main::OrderTodayContainer::setPageBuilder({});
  module::main::OrderHistoryContainer::setPageBuilder({});
}

// The exchange rates: a 720 x 400 dialog titled "汇率" holding the page, at
// every opening.
TEST_F(DefinedRoutesTest, TheExchangeRateDialogHoldsThePageAtEveryOpening) {
  const auto visibleDialog = [this]() -> ui::DesktopDialog* {
    for (ui::DesktopDialog* d : navigatorWidget.findChildren<ui::DesktopDialog*>()) {
      if (d->isVisible()) return d;
    }
    return nullptr;
  };
  for (int opening = 0; opening < 2; ++opening) {
    auto closed = std::make_shared<bool>(false);
    async::spawn([closed]() -> QCoro::Task<void> {
      QCoro::Task<QVariant> shown = controller::AppController::invokePath(QStringLiteral("/main2/trade_exchange_rate"), {});
      co_await std::move(shown);
      *closed = true;
    });
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return visibleDialog() != nullptr; }, 3000));
    ui::DesktopDialog* dialog = visibleDialog();
    EXPECT_EQ(dialog->sizeHint(), QSize(720, 400));
    auto* page = qobject_cast<module::main2::TradeExchangePage*>(dialog->page());
    ASSERT_NE(page, nullptr);
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(dialog));
    EXPECT_TRUE(texts.contains(QStringLiteral("汇率"))) << texts.join(u',').toStdString();
    dialog->pop();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return *closed; }, 3000));
    qorvi::test::drainEvents();
  }
}

}  // namespace
TEST_F(DefinedRoutesTest, TheTradePageOpensInItsDialogAndRefusesAModificationWithoutItsOrder) {
  hot_keys::test::FakeHotKeysPlatform hotKeys;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
  // The page reads the market's quote level (delayed everywhere here).
  quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig::defaultConfig());
  auto refused = std::make_shared<bool>(false);
  async::spawn([refused]() -> QCoro::Task<void> {
    try {
      QCoro::Task<QVariant> shown = controller::AppController::invokePath(
          QStringLiteral("/main2/trade_page"),
          QVariantMap{{QStringLiteral("tradePageMode"), QVariant::fromValue(core::TradePageMode::modify)}});
      co_await std::move(shown);
    } catch (const std::exception&) {
      *refused = true;
    }
  });
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return *refused; }, 3000));
  EXPECT_TRUE(navigatorWidget.findChildren<ui::DesktopDialog*>().isEmpty());

  auto closed = std::make_shared<bool>(false);
  async::spawn([closed]() -> QCoro::Task<void> {
    QCoro::Task<QVariant> shown = controller::AppController::invokePath(
        QStringLiteral("/main2/trade_page"), QVariantMap{{QStringLiteral("assetId"), QStringLiteral("00700.HK")}});
    co_await std::move(shown);
    *closed = true;
  });
  ui::DesktopDialog* dialog = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        for (ui::DesktopDialog* d : navigatorWidget.findChildren<ui::DesktopDialog*>()) {
          if (d->isVisible()) dialog = d;
        }
        return dialog != nullptr;
      },
      3000));
  EXPECT_EQ(dialog->sizeHint(), QSize(650, 500));
  auto* page = qobject_cast<module::main2::trade::TradePage*>(dialog->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->arguments().assetId, QStringLiteral("00700.HK"));
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(dialog));
  EXPECT_TRUE(texts.contains(QStringLiteral("交易"))) << texts.join(u',').toStdString();
  dialog->pop();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return *closed; }, 3000));
  hot_keys::HotKeysManager::setInstance(nullptr);
}

}  // namespace qorvi::config
