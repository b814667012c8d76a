// The broker's session codes end to end in an offscreen main window: a real
// request to the simulated broker answers with the code, the installed
// handlers run with the real dialogs, managers and biometric store; only the
// window frame (layout) and the closing of sub-windows are counted instead.
#include "app/core/controller/global_navigator_key.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/core/utils/request/relogin_handler.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/session/relogin_binding.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "navigator/navigator_p.h"
#include "secure_store/memory_store.h"
#include "storage/preferences.h"
#include "../../../module/utils/broker_sim_fixture.h"
#include "support/test_support.h"

#include <QTest>

using namespace qorvi;
using core::ReloginHandler;
using sim::HttpReply;

namespace {

const QString kPath = QStringLiteral("/account/someQuery/v1");

class SessionCodesTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(storageDir.path());
    secure::SecureStoreHolder::instance().setStoreForTesting(secureStore);
    bindReloginHost();
    core::ReloginHost host = core::ReloginHost::installed();
    host.setWindowUnLogin = [this]() -> QCoro::Task<void> {
      ++layoutSwitches;
      co_return;
    };
    host.closeAllSubWindow = [this]() -> QCoro::Task<void> {
      ++subWindowClosings;
      co_return;
    };
    core::ReloginHost::install(host);
    ReloginHandler::resetForTesting();

    window.resize(1000, 700);
    nav = new navigator::Navigator(&controller::globalNavigatorKey(), &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}},
                                           [](QWidget* parent, const auto&) { return new QWidget(parent); }));
    ui::setWindowNavigatorLookup([] { return controller::globalNavigatorKey().currentState(); });
    window.show();

    invalidEvents = AppUtils::instance().eventBus().on<events::UserSessionInvalidEvent>(
        std::function<void(const events::UserSessionInvalidEvent&)>([this](const auto&) { ++invalidated; }));

    sim->setAccounts(Json::array({{{"accountNo", "A1"}}, {{"accountNo", "B2"}}}));
    signIn();
  }

  void TearDown() override {
    closeDialogs();
    providers::UserManager::shared().cleanSession();
    core::BrokerRequest::setUserSessionConfirmed(false);
    core::ReloginHost::install({});
    core::HeaderStepHost::install({});
    ui::setWindowNavigatorLookup({});
    secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
    BrokerSimFixture::TearDown();
  }

  void closeDialogs() {
    while (auto* d = dialog()) {
      d->closeDialog();
      QTest::qWait(20);
    }
    QTest::qWait(100);
  }

  // Back to the start of a row: no dialog, signed in, nothing counted.
  void reset(bool loginPage = false) {
    closeDialogs();
    providers::UserManager::shared().cleanSession();
    core::BrokerRequest::setUserSessionConfirmed(false);
    ReloginHandler::resetForTesting();
    signIn(!loginPage);
    layoutSwitches = 0;
    subWindowClosings = 0;
    invalidated = 0;
  }

  // A signed-in user with two signed-in accounts, each with biometric data;
  // with `closeLoginPage` false the login page is still up (a restored
  // session not yet confirmed).
  void signIn(bool closeLoginPage = true) {
    auto& users = providers::UserManager::shared();
    users.updateSession(QStringLiteral("s1"), QStringLiteral("o1"), QStringLiteral("k1"));
    if (closeLoginPage) users.closeLoginPage();
    QList<providers::AccountPtr> accounts;
    for (const char* no : {"A1", "B2"}) {
      auto a = std::make_shared<providers::Account>();
      a->accountNo = QString::fromLatin1(no);
      a->tradeSession = QStringLiteral("t-") + a->accountNo;
      a->lastLoginTime = qorvi::test::now().toLocalTime();
      accounts.append(a);
      ASSERT_TRUE(module::Biometric::setNextTimeBiometricLogin(a->accountNo, true));
      ASSERT_TRUE(async::blockingWait(secureStore->write(QStringLiteral("biometric_account_") + a->accountNo, "tok")).ok());
    }
    prefs()->setStringList(QStringLiteral("biometric_token_accounts"), {QStringLiteral("A1"), QStringLiteral("B2")});
    providers::AccountManager::shared().updateAccountList(accounts);
    providers::AccountManager::shared().updateCurrentAccount(accounts.first());
  }

  std::shared_ptr<storage::Preferences> prefs() { return core::AppStorage::instance().preferences().value(); }

  [[nodiscard]] ui::QORVDialog* dialog() const {
    for (auto* d : window.findChildren<ui::QORVDialog*>()) {
      if (d->isVisible()) return d;
    }
    return nullptr;
  }
  [[nodiscard]] int dialogCount() const {
    int n = 0;
    for (auto* d : window.findChildren<ui::QORVDialog*>()) n += d->isVisible() ? 1 : 0;
    return n;
  }
  static QString titleOf(ui::QORVDialog* d) {
    if (auto* t = d->findChild<ui::DialogText*>(QStringLiteral("reloginTitleText"))) return t->text();
    auto* t = qobject_cast<QLabel*>(d->titleWidget());
    return t ? t->text() : QString();
  }
  void pressButton(ui::QORVDialog* d) {
    auto* action = d->findChild<ui::QORVDialogAction*>();
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(action->button(), Qt::LeftButton);
  }

  bool signedIn(const char* no) {
    auto a = providers::AccountManager::shared().getAccount(QString::fromLatin1(no));
    return a && a->isLogin();
  }
  bool biometricKept(const char* no) {
    const QString account = QString::fromLatin1(no);
    const bool flag = module::Biometric::isNextTimeBiometricLogin(account);
    const bool token = secureStore->entries().contains(QStringLiteral("biometric_account_") + account);
    EXPECT_EQ(flag, token) << no;
    return flag;
  }

  // Sends one request answered with `reply`; the session code's handler starts.
  void answerWith(HttpReply reply, std::optional<QString> bodyAccount = std::nullopt) {
    sim->enqueue(kPath, std::move(reply));
    core::BrokerPostOptions options;
    options.autoErrorToast = false;
    if (bodyAccount) options.data = Json{{"accountNo", bodyAccount->toStdString()}};
    auto answer = async::blockingWait(core::BrokerRequest::post(kPath, std::move(options)), std::chrono::seconds(30));
    ASSERT_TRUE(answer.isFailure());
    EXPECT_EQ(answer.failure().type, core::ErrorType::biz);
  }

  test::TempDir storageDir;
  std::shared_ptr<secure::MemoryStore> secureStore = std::make_shared<secure::MemoryStore>();
  QWidget window;
  navigator::Navigator* nav = nullptr;
  int layoutSwitches = 0;
  int subWindowClosings = 0;
  int invalidated = 0;
  streams::Subscription invalidEvents;
};

const QString kKickOutDefault =
    QStringLiteral("您的互联网账号已经在其他设备登录，如不是您本人操作，请确认短信验证码没有泄露。");

// The user-session codes: the dialog (or none), then one clean-up whatever way it went.
TEST_F(SessionCodesTest, UserSessionCodesCleanUpOnceWithOrWithoutTheirDialog) {
  struct Row {
    const char* name;
    const char* code;
    std::optional<QString> msg;
    bool loginPage;
    bool otherDialog;
    bool confirmed;
    std::optional<QString> title;  // none: no dialog
    bool event;
  };
  const Row rows[] = {
      {"20010 before confirmation: silent", "20010", {}, false, false, false, {}, true},
      {"20010 after confirmation: the dialog first", "20010", {}, false, false, true, QStringLiteral("系统连接中断"), true},
      {"20012, empty message: default text", "20012", QString(), false, false, false, kKickOutDefault, false},
      {"20012, server message", "20012", QStringLiteral("别处登录"), false, false, false, QStringLiteral("别处登录"), false},
      {"20013, empty message: empty title", "20013", QString(), false, false, false, QString(), true},
      {"20013 with the login page up: clean-up still runs", "20013", QString(), true, false, false, {}, true},
      {"20012 while another dialog is open: clean-up still runs", "20012", QString(), false, true, false, {}, false},
      {"20013 while another dialog is open: clean-up still runs", "20013", QString(), false, true, false, {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    reset(row.loginPage);
    core::BrokerRequest::setUserSessionConfirmed(row.confirmed);
    if (row.otherDialog) {
      (void)ReloginHandler::showTradeSessionKickOutReLogin(core::TradeKickOutType::pc);
      ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
    }
    answerWith(HttpReply::envelope(QString::fromLatin1(row.code), nullptr, row.msg));
    if (row.title) {
      ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
      EXPECT_EQ(titleOf(dialog()), *row.title);
      // Nothing is cleared while the dialog is up for 20010 (it comes first).
      if (QLatin1String(row.code) == "20010") {
        EXPECT_EQ(layoutSwitches, 0);
      }
      pressButton(dialog());
    }
    ASSERT_TRUE(test::waitUntil([&] { return !providers::UserManager::shared().isLogin(); }));
    QTest::qWait(150);
    EXPECT_EQ(layoutSwitches, 1);
    EXPECT_EQ(invalidated, row.event ? 1 : 0);
    EXPECT_FALSE(signedIn("A1"));
    EXPECT_FALSE(biometricKept("A1"));
    EXPECT_FALSE(biometricKept("B2"));
    EXPECT_TRUE(providers::UserManager::shared().showLoginPage());
    EXPECT_GE(subWindowClosings, 1);
    EXPECT_EQ(dialogCount(), row.otherDialog ? 1 : 0);
    EXPECT_FALSE(ReloginHandler::reloginDialogShowing() && !row.otherDialog);
  }
}

// A page asks a user-scoped question before the sign-in (no session) or under
// a session left since; the broker's "not signed in" answer arrives after the
// sign-in and must leave the user who is signed in now alone.
TEST_F(SessionCodesTest, AUserSessionCodeForAnotherSessionThanTheCurrentOneChangesNothing) {
  struct Row {
    const char* name;
    const char* code;
    std::optional<QString> sentWith;  // none: sent signed out
    std::optional<QString> currentAtAnswer;
  };
  const Row rows[] = {
      {"sent signed out, answered after the sign-in", "20010", {}, QStringLiteral("s2")},
      {"sent signed out, answered still signed out", "20010", {}, {}},
      {"sent under the session left, answered under the new one", "20010", QStringLiteral("s0"), QStringLiteral("s2")},
      {"kicked out under the session left", "20012", QStringLiteral("s0"), QStringLiteral("s2")},
      {"logged out under the session left", "20013", QStringLiteral("s0"), QStringLiteral("s2")},
  };
  auto& users = providers::UserManager::shared();
  // The header step sends the user's session, as the composition root has it.
  core::HeaderStepHost host;
  host.user = [] { return core::HeaderStepHost::UserState{.userSession = providers::UserManager::shared().userSession()}; };
  core::HeaderStepHost::install(host);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    reset();
    core::BrokerRequest::setUserSessionConfirmed(true);
    users.cleanSession();
    if (row.sentWith) users.updateSession(*row.sentWith, QStringLiteral("o0"), QStringLiteral("k0"));
    HttpReply reply = HttpReply::envelope(QString::fromLatin1(row.code));
    reply.delayMs = 300;
    sim->enqueue(kPath, std::move(reply));
    const auto before = sim->requests(kPath).size();
    core::BrokerPostOptions options;
    options.autoErrorToast = false;
    QCoro::Task<core::Result<Json, core::CError>> asked = core::BrokerRequest::post(kPath, std::move(options));
    ASSERT_TRUE(test::waitUntil([&] { return sim->requests(kPath).size() > before; }));
    EXPECT_EQ(sim->requests(kPath).last().header("User-Session"), row.sentWith.value_or(QString()).toUtf8());
    users.cleanSession();
    if (row.currentAtAnswer) users.updateSession(*row.currentAtAnswer, QStringLiteral("o2"), QStringLiteral("k2"));
    const auto answer = async::blockingWait(std::move(asked), std::chrono::seconds(30));
    ASSERT_TRUE(answer.isFailure());
    EXPECT_EQ(answer.failure().code, QString::fromLatin1(row.code));
    QTest::qWait(200);
    EXPECT_EQ(users.isLogin(), row.currentAtAnswer.has_value());
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(layoutSwitches, 0);
    EXPECT_EQ(subWindowClosings, 0);
    EXPECT_EQ(invalidated, 0);
    EXPECT_TRUE(biometricKept("A1"));
    EXPECT_TRUE(biometricKept("B2"));
  }
  // The session the request carried is the current one: handled as ever.
  reset();
  answerWith(HttpReply::envelope(QStringLiteral("20010")));
  EXPECT_EQ(sim->requests(kPath).last().header("User-Session"), QByteArray("s1"));
  ASSERT_TRUE(test::waitUntil([&] { return !users.isLogin(); }));
  EXPECT_FALSE(biometricKept("A1"));
}

TEST_F(SessionCodesTest, TwoInvalidSessionsShowOneDialogAndTheSecondCleansAtOnce) {
  core::BrokerRequest::setUserSessionConfirmed(true);
  answerWith(HttpReply::envelope(QStringLiteral("20010")));
  ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
  answerWith(HttpReply::envelope(QStringLiteral("20010")));
  ASSERT_TRUE(test::waitUntil([&] { return invalidated == 1; }));
  EXPECT_EQ(dialogCount(), 1);
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
  // Escape (the dialog's own close) ends the first handler: its clean-up runs too.
  dialog()->closeDialog();
  ASSERT_TRUE(test::waitUntil([&] { return invalidated == 2; }));
  EXPECT_FALSE(ReloginHandler::reloginDialogShowing());
}

TEST_F(SessionCodesTest, TradingCodesLogOutTheirAccountAndTellWhy) {
  struct Row {
    const char* name;
    HttpReply reply;
    std::optional<QString> bodyAccount;
    std::optional<QString> title;  // none: no dialog
    bool a1SignedIn;
    bool a1Biometric;
  };
  const Row rows[] = {
      {"50000 unbind", HttpReply::sessionCode("50000", QStringLiteral("A1"), QStringLiteral("4")), {},
       QStringLiteral("您的交易账号被解绑，如不是您本人操作，请重置密码。"), false, true},
      {"50000 other sub-code: disconnect dialog", HttpReply::sessionCode("50000", QStringLiteral("A1"), QStringLiteral("2")), {},
       QStringLiteral("系统连接中断"), false, true},
      {"50001 message not JSON", HttpReply::envelope("50001", Json{{"accountNo", "A1"}}, QStringLiteral("kicked")), {},
       QStringLiteral("您的交易账号已在其他端登录，当前登录已被强制退出。"), false, true},
      {"50001 body account, payload without one", HttpReply::envelope("50001", Json::object(), QStringLiteral("{\"subCode\":\"1\"}")),
       QStringLiteral("A1"), QStringLiteral("您的交易账号已经在移动端登录。"), false, false},
      {"50021 silent", HttpReply::sessionCode("50021", QStringLiteral("A1")), {}, {}, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    reset();
    answerWith(row.reply, row.bodyAccount);
    if (row.title) {
      ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
      EXPECT_EQ(titleOf(dialog()), *row.title);
      if (*row.title == QStringLiteral("系统连接中断")) {
        const auto* content = qobject_cast<QLabel*>(dialog()->contentWidget());
        ASSERT_NE(content, nullptr);
        const QString phone = config::DeploymentSettings::shared().value(
            config::DeploymentSettings::Value::customerServicePhone);
        EXPECT_TRUE(content->text().endsWith(QStringLiteral("请致电客服 ") + phone)) << content->text().toStdString();
      }
      pressButton(dialog());
    } else {
      QTest::qWait(200);
      EXPECT_EQ(dialog(), nullptr);
    }
    ASSERT_TRUE(test::waitUntil([&] { return !signedIn("A1"); }));
    EXPECT_TRUE(test::waitUntil([&] { return !ReloginHandler::reloginDialogShowing(); }));
    EXPECT_EQ(biometricKept("A1"), row.a1Biometric);
    // The other account and the user are untouched.
    EXPECT_TRUE(signedIn("B2"));
    EXPECT_TRUE(biometricKept("B2"));
    EXPECT_TRUE(providers::UserManager::shared().isLogin());
    EXPECT_EQ(invalidated, 0);
  }
}

// The relay's main-window end runs the user codes it is handed, and only those.
TEST_F(SessionCodesTest, RelayedUserCodeIsHandledInTheMainWindow) {
  core::SessionCodeHandlers::registerRelay();
  const auto& handler = core::RequestInMain::_handlers().at(core::SessionCodeHandlers::kRelayMethod);
  EXPECT_TRUE(async::blockingWait(handler(Json{{"code", "50021"}, {"envelope", {{"code", "50021"}}}})).is_null());
  QTest::qWait(100);
  EXPECT_TRUE(signedIn("A1"));
  EXPECT_TRUE(async::blockingWait(handler(Json{{"code", "20010"}, {"envelope", {{"code", "20010"}}}})).is_object());
  ASSERT_TRUE(test::waitUntil([&] { return invalidated == 1; }));
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
}

// The house dialog's form: one primary button, no Cancel, 400 wide, 100
// below; black at 70 % only behind the disconnect and user-session dialogs.
TEST_F(SessionCodesTest, DialogsHaveTheirForm) {
  struct Row {
    const char* name;
    std::function<QCoro::Task<bool>()> show;
    ui::DialogActionType type;
    QString button;
    bool dark;
  };
  const Row rows[] = {
      {"disconnect", [] { return ReloginHandler::showDisconnectRelogin(); }, ui::DialogActionType::none,
       QStringLiteral("我知道了"), true},
      {"user kicked out", [] { return ReloginHandler::showUserSessionKickOutReLogin({}, std::nullopt); },
       ui::DialogActionType::tips, QStringLiteral("确认"), true},
      {"trade kicked out", [] { return ReloginHandler::showTradeSessionKickOutReLogin(core::TradeKickOutType::web); },
       ui::DialogActionType::tips, QStringLiteral("确认"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (void)row.show();
    ASSERT_TRUE(test::waitUntil([&] { return dialog() != nullptr; }));
    ui::QORVDialog* d = dialog();
    EXPECT_EQ(d->options().type, row.type);
    EXPECT_EQ(d->options().width, 400);
    EXPECT_EQ(d->options().bottomMargin, 100);
    EXPECT_EQ(d->cancelAction(), nullptr);
    EXPECT_TRUE(d->options().showClose);
    const auto actions = d->findChildren<ui::QORVDialogAction*>();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.first()->type(), ui::QORVDialogActionType::primary);
    EXPECT_EQ(actions.first()->button()->options().text, row.button);
    auto* barrier = qobject_cast<navigator::detail::ModalBarrier*>(d->parentWidget());
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->shade() == QColor(0, 0, 0, 179), row.dark);
    EXPECT_TRUE(ReloginHandler::reloginDialogShowing());
    d->closeDialog();
    ASSERT_TRUE(test::waitUntil([&] { return !ReloginHandler::reloginDialogShowing(); }));
  }
}

TEST(TradeKickOutType, SubCodesMapToKinds) {
  using core::TradeKickOutType;
  using core::TradeKickOutTypeExt;
  EXPECT_EQ(TradeKickOutTypeExt::fromValue("1"), TradeKickOutType::mobile);
  EXPECT_EQ(TradeKickOutTypeExt::fromValue("2"), TradeKickOutType::pc);
  EXPECT_EQ(TradeKickOutTypeExt::fromValue("3"), TradeKickOutType::web);
  EXPECT_EQ(TradeKickOutTypeExt::fromValue("4"), TradeKickOutType::unbind);
  EXPECT_EQ(TradeKickOutTypeExt::fromValue(""), TradeKickOutType::unknown);
  EXPECT_EQ(TradeKickOutTypeExt::fromValue("5"), TradeKickOutType::unknown);
  EXPECT_EQ(TradeKickOutTypeExt::toString(TradeKickOutType::unbind), "TradeKickOutType.unbind");
  core::RespData notJson;
  notJson.msg = QStringLiteral("{not json");
  EXPECT_EQ(core::SessionCodeHandlers::subCodeOf(notJson), "");
  core::RespData numeric;
  numeric.msg = QStringLiteral("{\"subCode\": 4}");
  EXPECT_EQ(core::SessionCodeHandlers::subCodeOf(numeric), "4");
}

}  // namespace
