// The confirmation page against the simulated broker's IPO book, on a
// navigator run by the application's controller: the bodies it sends, one
// application per submission whatever the taps, the second factor awaited
// once, the broker's refusal and failure, an answer lost after sending (the
// records instead of a second attempt), a refusal before sending, the
// account switched since the form, and the detail rows in both themes.
#include "../../../utils/broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "app/root/routes/module_list.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/events/events.h"
#include "app/module/ipo/config/routes.h"
#include "app/module/main/config/routes.h"
#include "app/module/ipo/fetch/ipo_apply_fetch.h"
#include "app/module/ipo/fetch/ipo_order_options.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_fail.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_success.h"
#include "app/module/ipo/pages/ipo_offering/ipo_confirm_detail_list.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_confirm_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_submit_button.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_page.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/loading/loading_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_confirm_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "response_cache/cache_strategy.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/ipo_routes.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using providers::AccountManager;
using sim::OrderScript;

const QString kMobile = QStringLiteral("86-13800000072");
const QString kCashAccount = QStringLiteral("C72");
const QString kMarginAccount = QStringLiteral("M72");
const QString kNewIpoOrder = QString::fromLatin1(sim::kIpoNewOrderPath);

// One lot of 02476 for cash, ten lots with 90 % financed, as the form builds them.
IpoOfferingInfo cashInfo(const QString& accountNo = kCashAccount) {
  IpoOfferingInfo i;
  i.accountNo = accountNo;
  i.stockName = QStringLiteral("祥云科技");
  i.stockCode = QStringLiteral("02476");
  i.amount = 3535.30;
  i.applicationType = QStringLiteral("2");
  i.applyQuantity = 1000;
  i.shareHands = 1;
  i.financeAmount = 0.0;
  i.financeRatio = 90.0;
  i.applicationFee = 50.0;
  i.principal = 3535.30;
  i.interest = *Decimal::parse(std::string_view("0"));
  i.totalCost = *Decimal::parse(std::string_view("3585.30"));
  return i;
}

IpoOfferingInfo marginInfo(const QString& accountNo = kMarginAccount) {
  IpoOfferingInfo i = cashInfo(accountNo);
  i.amount = 35352.98;
  i.applicationType = QStringLiteral("1");
  i.applyQuantity = 10000;
  i.shareHands = 10;
  i.financeAmount = 31500.0;
  i.applicationFee = 100.0;
  i.principal = 3852.98;
  i.interest = *Decimal::parse(std::string_view("22.96"));
  i.totalCost = *Decimal::parse(std::string_view("35475.94"));
  return i;
}

class IpoConfirmSubmit : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u72"), 7201, {kCashAccount, kMarginAccount});
    trade = std::make_unique<sim::TradeBook>();
    tradeRoutes = std::make_unique<sim::TradeRoutes>(*sim, *users, *trade);
    trade->setCash(kCashAccount, QStringLiteral("HKD"), 100000);
    trade->setCash(kMarginAccount, QStringLiteral("HKD"), 100000);
    ipo = std::make_unique<sim::IpoBook>(*trade);
    ipoRoutes = std::make_unique<sim::IpoRoutes>(*sim, *users, *trade, *ipo);
    sim->setStrictSignatures(true);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    providers::TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 2; }));
    for (const QString& no : {kMarginAccount, kCashAccount}) {
      ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(no, QStringLiteral("pw-") + no)).isSuccess());
    }
    ASSERT_NE(AccountManager::shared().switchToAccount(kCashAccount), providers::AccountSwitchResult::noExist);
    ASSERT_EQ(AccountManager::shared().account()->accountNo, kCashAccount);
    bus = events::eventBus().on<events::IpoStatusChangeEvent>([this](const events::IpoStatusChangeEvent&) { ++fired; });
    QObject::connect(&loading, &ui::LoadingController::changed, [this] {
      const auto& content = loading.content();
      if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) {
        toasts << *content->status;
      }
    });
    // The window: its first page stands for the form below the confirmation.
    nav = std::make_unique<navigator::Navigator>(&controller::globalNavigatorKey());
    controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
    nav->setRouteFactory(controller::AppController::instance()->generator());
    (void)nav->push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("form"), {}},
        [](QWidget* parent, const navigator::RouteSettings&) { return new QLabel(parent); },
        navigator::TransitionType::none));
    nav->resize(420, 760);
    nav->show();
    qorvi::test::drainEvents();
    sim->clearRequests();
  }
  void TearDown() override {
    core::RequestManager::setTimeoutMsForTesting(0);
    AccountManager::hooks().invokeAction = {};
    controller::AppController::resetInstance();
    nav.reset();
    bus = {};
    providers::TradeManager::shared().resetForTesting();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    ipoRoutes.reset();
    ipo.reset();
    tradeRoutes.reset();
    users.reset();
    stores.reset();
    BrokerSimFixture::TearDown();
  }

  // The confirmation pushed over the form as the form pushes it.
  IpoOfferingConfirmPage* open(IpoOfferingInfo info, bool agree = true) {
    async::spawn(controller::AppController::instance()->push(
        QStringLiteral("/ipo/ipo_apply_confirm"), QVariantMap{{QStringLiteral("offeringInfo"), QVariant::fromValue(info)}}));
    nav->finishTransitions();
    qorvi::test::drainEvents();
    auto* page = top<IpoOfferingConfirmPage>();
    if (page && agree) page->setAgreed(true);
    return page;
  }
  template <class W>
  W* top() {
    nav->finishTransitions();
    const auto route = nav->topRoute();
    return route ? qobject_cast<W*>(route->widget()) : nullptr;
  }
  [[nodiscard]] QString topName() const { return nav->topRoute() ? nav->topRoute()->name() : QString(); }
  // Waits until the page has handled its answer.
  bool settled(IpoOfferingConfirmPage* page, int ms = 15000) {
    QPointer<IpoOfferingConfirmPage> p(page);
    return qorvi::test::waitUntil([&] { return !p || !p->submitting(); }, ms);
  }
  void tap(IpoOfferingConfirmPage* page) {
    QTest::mouseClick(page->submitButton(), Qt::LeftButton, {}, page->submitButton()->rect().center());
  }
  [[nodiscard]] int posts() const { return ipoRoutes->orderPosts(kNewIpoOrder); }
  // The account may apply for the offer again.
  void forgetApplications(const QString& accountNo) {
    for (const sim::IpoApplication* a : ipo->applications(accountNo)) {
      ipo->application(accountNo, a->orderNumber)->status = QStringLiteral("Cancelled");
    }
    ipoRoutes->clearOrderPosts();
  }

  ui::LoadingController loading;
  QStringList toasts;
  int fired = 0;
  streams::Subscription bus;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> trade;
  std::unique_ptr<sim::TradeRoutes> tradeRoutes;
  std::unique_ptr<sim::IpoBook> ipo;
  std::unique_ptr<sim::IpoRoutes> ipoRoutes;
  std::shared_ptr<config::ModuleList> list = std::make_shared<config::ModuleList>();
  std::unique_ptr<navigator::Navigator> nav;
};

TEST_F(IpoConfirmSubmit, CashAndMarginBodiesAreTheBrokersByteForByteAndLeadToTheSuccessPage) {
  struct Row {
    const char* name;
    QString account;
    IpoOfferingInfo info;
    QByteArray body;
  };
  const Row rows[] = {
      {"cash", kCashAccount, cashInfo(),
       R"({"accountNo":"C72","applicationFee":50.0,"applicationType":"2","applyQuantity":1000,"finType":"C","financeAmount":0.0,"financeRatio":90.0,"stockCode":"02476"})"},
      {"margin", kMarginAccount, marginInfo(),
       R"({"accountNo":"M72","applicationFee":100.0,"applicationType":"1","applyQuantity":10000,"finType":"P","financeAmount":31500.0,"financeRatio":90.0,"stockCode":"02476"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(AccountManager::shared().switchToAccount(row.account), providers::AccountSwitchResult::noExist);
    sim->clearRequests();
    ipoRoutes->clearOrderPosts();
    const int before = fired;
    IpoOfferingConfirmPage* page = open(row.info);
    ASSERT_NE(page, nullptr);
    tap(page);
    ASSERT_TRUE(settled(page));
    const auto sent = sim->requests(kNewIpoOrder);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].body, row.body);
    EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);
    EXPECT_FALSE(sent[0].header("Trade-Session").isEmpty());
    // The bus delivers on a later turn of the event loop.
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return fired > before; }));
    qorvi::test::drainEvents();
    EXPECT_EQ(fired, before + 1);
    EXPECT_EQ(topName(), QStringLiteral("ipo/ipo_apply_success"));
    ASSERT_NE(top<IpoCommitSuccess>(), nullptr);
    ASSERT_EQ(ipo->applications(row.account).size(), 1);
    EXPECT_EQ(ipo->applications(row.account).front()->status, QStringLiteral("Pending"));
    nav->popUntil([](const navigator::Route&) { return false; });
  }
}

TEST_F(IpoConfirmSubmit, NothingWithoutTheTickAndOneApplicationForTwoQuickTaps) {
  IpoOfferingConfirmPage* page = open(cashInfo(), false);
  ASSERT_NE(page, nullptr);
  tap(page);
  EXPECT_TRUE(page->submitButton()->isActive() == false);
  qorvi::test::drainEvents();
  EXPECT_EQ(posts(), 0);
  EXPECT_TRUE(toasts.isEmpty());

  // The tick box flips the flag both ways.
  QTest::mouseClick(page->checker(), Qt::LeftButton, {}, page->checker()->rect().center());
  EXPECT_TRUE(page->agreed());
  QTest::mouseClick(page->checker(), Qt::LeftButton, {}, page->checker()->rect().center());
  EXPECT_FALSE(page->agreed());
  page->setAgreed(true);

  trade->script(kNewIpoOrder, OrderScript::acceptAfter(400));
  QTest::mouseDClick(page->submitButton(), Qt::LeftButton, {}, page->submitButton()->rect().center());
  tap(page);
  EXPECT_TRUE(page->submitting());
  ASSERT_TRUE(settled(page));
  EXPECT_EQ(posts(), 1);
  EXPECT_EQ(topName(), QStringLiteral("ipo/ipo_apply_success"));
}

TEST_F(IpoConfirmSubmit, TheSecondFactorIsAskedOnceForTwoTapsAndADeclineSendsNothing) {
  AccountManager::shared().account()->biology2FA = true;
  int asked = 0;
  bool answer = false;
  bool release = false;
  AccountManager::hooks().invokeAction = [&](QString path, QVariantMap) -> QCoro::Task<QVariant> {
    EXPECT_EQ(path, AccountManager::kTradeLoginAction);
    ++asked;
    while (!release) co_await async::delay(std::chrono::milliseconds(20));
    co_return QVariant(answer);
  };
  IpoOfferingConfirmPage* page = open(cashInfo());
  ASSERT_NE(page, nullptr);
  // Declined: nothing sent, the page as it was.
  release = true;
  tap(page);
  ASSERT_TRUE(settled(page));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(page->submitting());
  EXPECT_TRUE(page->agreed());
  EXPECT_EQ(posts(), 0);
  EXPECT_TRUE(toasts.isEmpty());

  // Two taps while the step is up: one step, one application.
  release = false;
  answer = true;
  tap(page);
  tap(page);
  EXPECT_TRUE(page->submitting());
  release = true;
  ASSERT_TRUE(settled(page));
  qorvi::test::drainEvents();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(posts(), 1);
}

TEST_F(IpoConfirmSubmit, ARefusalOpensTheFailurePageWithTheEnglishReason) {
  struct Row {
    const char* name;
    std::optional<OrderScript> script;
    QString reason;
  };
  const Row rows[] = {
      {"short of purchasing power", std::nullopt, QStringLiteral("Insufficient purchasing power")},
      {"no output", OrderScript::acceptWithNull(), QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    trade->setCash(kCashAccount, QStringLiteral("HKD"), row.script ? 100000 : 0);
    ipo->setIpoCredit(kCashAccount, row.script ? 1000000 : 0);
    if (row.script) trade->script(kNewIpoOrder, *row.script);
    const int before = fired;
    IpoOfferingConfirmPage* page = open(cashInfo());
    ASSERT_NE(page, nullptr);
    tap(page);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(topName(), QStringLiteral("ipo/ipo_apply_fail"));
    IpoCommitFail* fail = top<IpoCommitFail>();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->reasonMsg(), row.reason);
    EXPECT_EQ(fired, before);
    nav->popUntil([](const navigator::Route&) { return false; });
  }
}

TEST_F(IpoConfirmSubmit, ABrokerFailureIsAToastAndTheButtonWorksAgain) {
  trade->script(kNewIpoOrder, OrderScript::refuse(QStringLiteral("30001"), QStringLiteral("认购暂停")));
  IpoOfferingConfirmPage* page = open(cashInfo());
  ASSERT_NE(page, nullptr);
  tap(page);
  ASSERT_TRUE(settled(page));
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_EQ(toasts.last(), QStringLiteral("认购暂停"));
  EXPECT_EQ(top<IpoOfferingConfirmPage>(), page);
  EXPECT_FALSE(page->outcomeUnknown());
  EXPECT_TRUE(page->submitButton()->isActive());
  EXPECT_EQ(fired, 0);
  // Nothing remembered it: the next tap is sent and accepted.
  trade->script(kNewIpoOrder, OrderScript::acceptAfter(0));
  tap(page);
  ASSERT_TRUE(settled(page));
  EXPECT_EQ(posts(), 2);
  EXPECT_EQ(topName(), QStringLiteral("ipo/ipo_apply_success"));
}

TEST_F(IpoConfirmSubmit, ALostAnswerShowsTheUnknownTextAndTheRecordsAndNeverSendsAgain) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  struct Row {
    const char* name;
    OrderScript script;
  };
  const Row rows[] = {
      {"dropped after accepting", OrderScript::acceptThenDrop()},
      {"answered past the time-out", OrderScript::acceptAfter(3000)},
      {"502 after accepting", OrderScript::acceptThenStatus(502)},
      {"504 after accepting", OrderScript::acceptThenStatus(504)},
      {"unreadable answer", OrderScript::acceptThenUnreadable()},
  };
  const QString unknown = l10n::L10nHelper::l10n().ipo_tips_apply_result_unknown();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    forgetApplications(kCashAccount);
    trade->script(kNewIpoOrder, row.script);
    toasts.clear();
    const int before = fired;
    IpoOfferingConfirmPage* page = open(cashInfo());
    ASSERT_NE(page, nullptr);
    tap(page);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->outcomeUnknown(); }, 15000));
    nav->finishTransitions();
    EXPECT_TRUE(toasts.contains(unknown));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return fired > before; }));
    qorvi::test::drainEvents();
    EXPECT_EQ(fired, before + 1);
    EXPECT_EQ(topName(), QStringLiteral("ipo/ipo_record"));
    EXPECT_NE(top<IpoRecordPage>(), nullptr);
    // The book took it, once; the page stays disabled and sends nothing more.
    ASSERT_FALSE(ipo->applications(kCashAccount).isEmpty());
    EXPECT_EQ(ipo->applications(kCashAccount).front()->status, QStringLiteral("Pending"));
    EXPECT_FALSE(page->submitButton()->isActive());
    async::blockingWait(page->onTap());
    qorvi::test::waitUntil([] { return false; }, row.script.delayMs > 0 ? 2500 : 300);
    EXPECT_EQ(posts(), 1);
    nav->popUntil([](const navigator::Route&) { return false; });
  }
}

TEST_F(IpoConfirmSubmit, ARefusalBeforeSendingIsAPlainToastAndNothingReachesTheBroker) {
  // A half-kept login: the session is there, the login time is not, so the
  // header step will not sign for the account.
  AccountManager::shared().account()->lastLoginTime.reset();
  IpoOfferingConfirmPage* page = open(cashInfo());
  ASSERT_NE(page, nullptr);
  tap(page);
  ASSERT_TRUE(settled(page));
  EXPECT_EQ(posts(), 0);
  EXPECT_EQ(sim->hits(kNewIpoOrder), 0);
  EXPECT_FALSE(toasts.isEmpty());
  EXPECT_FALSE(page->outcomeUnknown());
  EXPECT_TRUE(page->submitButton()->isActive());
  EXPECT_EQ(top<IpoOfferingConfirmPage>(), page);
  EXPECT_EQ(fired, 0);
}

TEST_F(IpoConfirmSubmit, AnAccountSwitchedSinceTheFormSendsNothingAndGoesBackToTheForm) {
  const QString abnormal = QStringLiteral("交易登录已失效");
  // Switched before the tap (in this or another window).
  IpoOfferingConfirmPage* page = open(cashInfo());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(AccountManager::shared().switchToAccount(kMarginAccount), providers::AccountSwitchResult::noExist);
  tap(page);
  qorvi::test::drainEvents();
  EXPECT_EQ(posts(), 0);
  ASSERT_FALSE(toasts.isEmpty());
  EXPECT_EQ(toasts.last(), abnormal);
  EXPECT_EQ(topName(), QStringLiteral("form"));

  // Switched while the second factor is up.
  ASSERT_NE(AccountManager::shared().switchToAccount(kCashAccount), providers::AccountSwitchResult::noExist);
  AccountManager::shared().account()->biology2FA = true;
  AccountManager::hooks().invokeAction = [](QString, QVariantMap) -> QCoro::Task<QVariant> {
    (void)AccountManager::shared().switchToAccount(kMarginAccount);
    co_return QVariant(true);
  };
  toasts.clear();
  page = open(cashInfo());
  ASSERT_NE(page, nullptr);
  tap(page);
  qorvi::test::drainEvents();
  EXPECT_EQ(posts(), 0);
  EXPECT_TRUE(toasts.contains(abnormal));
  EXPECT_EQ(topName(), QStringLiteral("form"));

  // Signed out: the same text, the page stays.
  AccountManager::hooks().invokeAction = {};
  ASSERT_NE(AccountManager::shared().switchToAccount(kCashAccount), providers::AccountSwitchResult::noExist);
  AccountManager::shared().account()->biology2FA = false;
  page = open(cashInfo());
  AccountManager::shared().handleSessionInvalid(kCashAccount);
  toasts.clear();
  tap(page);
  qorvi::test::drainEvents();
  EXPECT_EQ(posts(), 0);
  EXPECT_EQ(toasts, QStringList{abnormal});
  EXPECT_EQ(top<IpoOfferingConfirmPage>(), page);
}

TEST_F(IpoConfirmSubmit, IdenticalApplicationsAreEachSentWhateverCacheRuleTheCallerNames) {
  const Json body = newIpoOrderBody(kCashAccount, cashInfo());
  const providers::AccountPtr account = AccountManager::shared().account();
  for (int i = 0; i < 2; ++i) {
    core::BrokerPostOptions options = ipoOrderOptions(body, account->tradeSession, kCashAccount);
    options.cacheStrategy = response_cache::CacheStrategy::cacheFirst();
    (void)async::blockingWait(core::TradeRequest::post<Json>(QString::fromLatin1(kNewIpoOrderPath), options));
    qorvi::test::waitUntil([] { return false; }, 1000);
  }
  EXPECT_EQ(posts(), 2);
}

// Every one of the eight keys goes out; an absent figure as null in its place.
TEST_F(IpoConfirmSubmit, AnApplicationWithoutFiguresSendsThemAsNull) {
  IpoOfferingInfo info = cashInfo();
  info.applicationFee.reset();
  info.applyQuantity.reset();
  info.financeRatio.reset();
  sim->clearRequests();
  const providers::AccountPtr account = AccountManager::shared().account();
  (void)async::blockingWait(newIpoOrder(kCashAccount, info, account->tradeSession));
  const auto sent = sim->requests(kNewIpoOrder);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, QByteArray(R"({"accountNo":"C72","applicationFee":null,"applicationType":"2",)"
                                     R"("applyQuantity":null,"finType":"C","financeAmount":0.0,"financeRatio":null,)"
                                     R"("stockCode":"02476"})"));
}

// Routes take the chosen subscription only as the value the form built.
TEST_F(IpoConfirmSubmit, TheConfirmationTakesNoMapOrTextForItsSubscription) {
  for (const QVariant& made : {QVariant(QVariantMap{{QStringLiteral("accountNo"), kCashAccount}}),
                               QVariant(QStringLiteral("{\"accountNo\":\"C72\"}"))}) {
    const QString path = QStringLiteral("/ipo/ipo_apply_confirm");
    const QVariantMap arguments{{QStringLiteral("offeringInfo"), made}};
    async::spawn([path, arguments]() -> QCoro::Task<void> {
      try {
        co_await controller::AppController::instance()->push(path, arguments);
      } catch (...) {
      }
    });
    nav->finishTransitions();
    qorvi::test::drainEvents();
    EXPECT_EQ(top<IpoOfferingConfirmPage>(), nullptr);
    nav->popUntil([](const navigator::Route&) { return false; });
  }
}

class IpoConfirmDetail : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(IpoConfirmDetail, CashAndMarginRowsAndTheirPaint) {
  struct Row {
    const char* name;
    IpoOfferingInfo info;
    QStringList values;
  };
  IpoOfferingInfo other = cashInfo();
  other.applicationType = QStringLiteral("3");
  IpoOfferingInfo bare;
  bare.applicationType = QStringLiteral("2");
  const Row rows[] = {
      {"cash", cashInfo(),
       {"现金认购", "祥云科技  02476.HK", "1手 (1,000股)", "3,535.30 HKD", "3,535.30 HKD", "50.00 HKD"}},
      {"margin", marginInfo(),
       {"融资认购", "祥云科技  02476.HK", "10手 (10,000股)", "35,352.98 HKD", "3,852.98 HKD", "31,500.00 HKD",
        "22.96 HKD", "*利息以该股预设的最高利率展示，实际金额以结单为准。", "100.00 HKD"}},
      {"unknown way", other,
       {"融资认购", "祥云科技  02476.HK", "1手 (1,000股)", "3,535.30 HKD", "3,535.30 HKD", "50.00 HKD"}},
      {"nothing known", bare, {"现金认购", "--  --.HK", "--手 (--股)", "--", "--", "--"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    IpoConfirmDetailList list(row.info);
    QStringList values;
    for (const auto& r : list.rows()) values << r.value;
    EXPECT_EQ(values, row.values);
  }
  // Both ways painted: the band shaded, values in the main text colour.
  for (const IpoOfferingInfo& info : {cashInfo(), marginInfo()}) {
    IpoOfferingConfirmPage page(info);
    page.resize(420, 760);
    page.show();
    QApplication::processEvents();
    auto* list = page.findChild<IpoConfirmDetailList*>();
    ASSERT_NE(list, nullptr);
    QImage image(list->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    list->render(&image);
    const theme::IpoConfirmStyle s =
        theme::IpoConfirmStyle::build(theme::AppTheme::of(nullptr).color(), theme::AppTheme::of(nullptr).styles());
    // The principal's band, inside its indent, left of any text.
    const int bandRow = int(s.headingHeight + 4 * s.rowHeight + 3);
    const QColor plain = image.pixelColor(int(s.sidePadding) + 2, int(s.headingHeight + 3));
    EXPECT_EQ(plain.rgb(), s.background.rgb());
    EXPECT_NE(image.pixelColor(int(s.sidePadding) + 2, bandRow).rgb(), plain.rgb());
    // The disabled button until the box is ticked, the enabled one after it.
    EXPECT_FALSE(page.submitButton()->isActive());
    EXPECT_EQ(page.submitButton()->fillNow().rgb(), s.buttonDisabled.rgb());
    page.setAgreed(true);
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return page.submitButton()->fillNow().rgb() == s.buttonEnabled.rgb(); }, 1000));
    EXPECT_EQ(page.submitButton()->height(), 44);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, IpoConfirmDetail, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::ipo
