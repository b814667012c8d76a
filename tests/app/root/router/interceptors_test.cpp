#include "app/root/router/trade_login_interceptor.h"
#include "app/root/router/user_login_interceptor.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::config {
namespace {

using controller::AccessType;
using controller::ExtData;
using providers::AccountManager;
using providers::UserManager;

// A sign-in dialog the test closes by hand, signed in or not.
struct Dialog {
  QList<QVariantMap> calls;
  std::unique_ptr<async::Completer<bool>> closing;  // true: signed in
  bool fail = false;

  QCoro::Task<QVariant> show(QVariantMap arguments, std::function<void()> signIn) {
    calls.append(arguments);
    closing = std::make_unique<async::Completer<bool>>();
    const async::SharedFuture<bool> closed = closing->future();
    const bool signedIn = co_await closed;
    if (fail) {
      throw std::runtime_error("the dialog could not open");
    }
    if (signedIn) {
      signIn();
    }
    co_return QVariant(signedIn);
  }
  void close(bool signedIn) { closing->complete(signedIn); }
  [[nodiscard]] bool open() const { return closing && !closing->isCompleted(); }
};

providers::AccountPtr signedInAccount(const QString& no) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = no;
  a->tradeSession = QStringLiteral("trade-session");
  a->lastLoginTime = qorvi::test::now();
  return a;
}

class UserAccountTable final : public controller::Module {
public:
  UserAccountTable(Dialog& user, Dialog& trade) {
    defineFunction(QStringLiteral("/user_login"), [&user](QVariantMap args) {
      return user.show(std::move(args), [] { UserManager::shared().updateSession(QStringLiteral("s"), {}, {}); });
    });
    defineFunction(QStringLiteral("/account_login"), [&trade](QVariantMap args) {
      return trade.show(std::move(args), [] {
        auto a = signedInAccount(QStringLiteral("8001"));
        AccountManager::shared().updateAccountList({a});
        AccountManager::shared().updateCurrentAccount(a);
      });
    });
  }
};

class GuardedTable final : public controller::Module {
public:
  GuardedTable() {
    auto page = [](QWidget* parent, const controller::RouteArguments&) { return new QWidget(parent); };
    open = define(QStringLiteral("/open"), page);
    controller::PageOptions user;
    user.extData = ExtData();
    user.extData->setAccesses({AccessType::userLogin});
    userOnly = define(QStringLiteral("/user"), page, user);
    controller::PageOptions trade;
    trade.extData = ExtData();
    trade.extData->setAccesses({AccessType::tradeLogin});
    tradeOnly = define(QStringLiteral("/trade"), page, trade);
    controller::PageOptions both;
    both.extData = ExtData();
    both.extData->setAccesses({AccessType::userLogin, AccessType::tradeLogin});
    bothAccesses = define(QStringLiteral("/both"), page, both);
    ExtData noAccesses{{QStringLiteral("rotate"), 0}};
    action = defineFunction(QStringLiteral("/act"), [](QVariantMap) -> QCoro::Task<QVariant> { co_return 1; },
                            noAccesses);
  }
  std::shared_ptr<controller::PageRouter> open, userOnly, tradeOnly, bothAccesses;
  std::shared_ptr<controller::Action> action;
};

struct Modules final : controller::Modules {
  Modules(Dialog& user, Dialog& trade) {
    guarded = define(QStringLiteral("/guarded"), std::make_shared<GuardedTable>());
    define(QStringLiteral("/userAccount"), std::make_shared<UserAccountTable>(user, trade));
  }
  std::shared_ptr<GuardedTable> guarded;
};

struct Interceptors : ::testing::Test {
  Dialog userDialog;
  Dialog tradeDialog;
  navigator::NavigatorKey key;
  std::shared_ptr<Modules> modules = std::make_shared<Modules>(userDialog, tradeDialog);
  controller::AppController* app = &controller::AppController::init(
      {}, {std::make_shared<UserLoginInterceptor>(), std::make_shared<TradeLoginInterceptor>()}, nullptr, modules, key);
  navigator::Navigator navigator{&key};

  Interceptors() {
    UserManager::shared().cleanSession();
    module::AfterAccountLoginPopupManager::reset();
    navigator.setRouteFactory(app->generator());
    for (const auto& o : app->appRouter().routeObservers()) {
      navigator.addObserver(o);
    }
    (void)navigator.pushNamed(QStringLiteral("/"));
  }
  ~Interceptors() override {
    UserManager::shared().cleanSession();
    module::AfterAccountLoginPopupManager::reset();
    controller::AppController::resetInstance();
  }
  [[nodiscard]] QString top() const { return navigator.topRoute()->name(); }
};

TEST_F(Interceptors, TargetsWithoutAccessesPassAtOnce) {
  (void)modules->guarded->open->push();
  EXPECT_EQ(top(), "guarded/open");
  EXPECT_EQ(async::blockingWait(modules->guarded->action->invoke()), QVariant(1));
  EXPECT_TRUE(userDialog.calls.isEmpty());
  EXPECT_TRUE(tradeDialog.calls.isEmpty());
}

TEST_F(Interceptors, UserSignInGatesThePageAndTheNavigationGoesOn) {
  QCoro::Task<QVariant> opening = modules->guarded->userOnly->push();
  ASSERT_TRUE(userDialog.open());
  EXPECT_EQ(top(), "/");  // waits while the dialog is up
  EXPECT_TRUE(userDialog.calls.at(0).isEmpty());
  userDialog.close(true);
  EXPECT_EQ(top(), "guarded/user");

  // Signed in now: no dialog the next time.
  navigator.pop();
  (void)modules->guarded->userOnly->push();
  EXPECT_EQ(top(), "guarded/user");
  EXPECT_EQ(userDialog.calls.size(), 1);
  (void)opening;
}

TEST_F(Interceptors, ACancelledSignInDropsTheNavigationSilently) {
  QCoro::Task<QVariant> opening = modules->guarded->userOnly->push();
  userDialog.close(false);
  EXPECT_FALSE(async::blockingWait(std::move(opening)).isValid());
  EXPECT_EQ(top(), "/");
}

TEST_F(Interceptors, AFailingDialogFailsTheNavigation) {
  userDialog.fail = true;
  QCoro::Task<QVariant> opening = modules->guarded->userOnly->push();
  userDialog.close(true);
  EXPECT_THROW(async::blockingWait(std::move(opening)), std::runtime_error);
  EXPECT_EQ(top(), "/");
}

TEST_F(Interceptors, ASignedInTradingAccountPassesWithoutAnyDialog) {
  auto a = signedInAccount(QStringLiteral("8001"));
  AccountManager::shared().updateAccountList({a});
  AccountManager::shared().updateCurrentAccount(a);
  (void)modules->guarded->tradeOnly->push();
  EXPECT_EQ(top(), "guarded/trade");
  EXPECT_TRUE(tradeDialog.calls.isEmpty());
  EXPECT_TRUE(userDialog.calls.isEmpty());
}

TEST_F(Interceptors, TradeSignInWaitsForTheAfterLoginPopUps) {
  QCoro::Task<QVariant> opening = modules->guarded->tradeOnly->push();
  ASSERT_TRUE(tradeDialog.open());
  // No current account: the dialog gets none.
  ASSERT_EQ(tradeDialog.calls.size(), 1);
  EXPECT_TRUE(tradeDialog.calls[0].contains("account"));
  EXPECT_FALSE(tradeDialog.calls[0].value("account").isValid());
  tradeDialog.close(true);
  EXPECT_EQ(top(), "/");  // the pop-ups are still showing
  module::AfterAccountLoginPopupManager::flowCompleter().complete();
  EXPECT_EQ(top(), "guarded/trade");

  // Once the flow is over, a later sign-in does not wait again.
  AccountManager::shared().handleSessionInvalid(QStringLiteral("8001"));
  navigator.pop();
  (void)modules->guarded->tradeOnly->push();
  // The dialog gets the current (signed-out) account.
  EXPECT_EQ(tradeDialog.calls[1].value("account").value<providers::AccountPtr>()->accountNo, "8001");
  tradeDialog.close(true);
  EXPECT_EQ(top(), "guarded/trade");
  (void)opening;
}

TEST_F(Interceptors, TradeSignInThatEndsWithoutAnAccountStops) {
  QCoro::Task<QVariant> opening = modules->guarded->tradeOnly->push();
  tradeDialog.close(false);
  EXPECT_FALSE(async::blockingWait(std::move(opening)).isValid());
  EXPECT_EQ(top(), "/");
}

TEST_F(Interceptors, BothAccessesCheckTheUserFirst) {
  module::AfterAccountLoginPopupManager::flowCompleter().complete();
  QCoro::Task<QVariant> opening = modules->guarded->bothAccesses->push();
  ASSERT_TRUE(userDialog.open());
  EXPECT_FALSE(tradeDialog.open());
  userDialog.close(true);
  ASSERT_TRUE(tradeDialog.open());
  tradeDialog.close(true);
  EXPECT_EQ(top(), "guarded/both");
  (void)opening;
}

TEST(InterceptorsWithoutTables, AMissingSignInActionFailsTheNavigation) {
  navigator::NavigatorKey key;
  auto list = std::make_shared<controller::Modules>();
  auto table = list->define(QStringLiteral("/guarded"), std::make_shared<GuardedTable>());
  controller::AppController::init({}, {std::make_shared<UserLoginInterceptor>()}, nullptr, list, key);
  navigator::Navigator navigator(&key);
  UserManager::shared().cleanSession();
  try {
    (void)async::blockingWait(table->userOnly->push());
    ADD_FAILURE() << "navigated without a sign-in action";
  } catch (const controller::NavigationError& e) {
    EXPECT_EQ(e.message(), "找不到 userAccount/user_login 所对应页面信息");
  }
  controller::AppController::resetInstance();
}

}  // namespace
}  // namespace qorvi::config
