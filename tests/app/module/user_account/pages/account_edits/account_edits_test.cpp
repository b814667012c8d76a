// A signed-in account's own edits as pages of the main window, against the
// simulated broker: the trade password change (its rule and error line, one
// request for two presses, signed with the account's own session, the
// account logged out after it, a refusal's message) and the alias page (10
// characters, sent as typed, blanks refused, the account current after it);
// the account management page (its rows, the sign-in asked for a signed-out
// account and nothing else, the login validity, the second confirmation
// turned back when the server says no, the button).
#include "../trade_login/trade_login_fixture.h"
#include "app/module/user_account/pages/account_info/account_info.h"
#include "app/module/user_account/pages/account_manage/account_manage.h"
#include "app/module/utils/user_account/account_manage_row.h"
#include "app/widgets/select/select.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app/module/user_account/pages/reset_account_password/reset_password.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/loading/loading_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "navigator/route.h"
#include "support/painted_texts.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account::test {
namespace {

using providers::AccountManager;

class AccountEdits : public TradeLoginFixture {
protected:
  void SetUp() override {
    TradeLoginFixture::SetUp();
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, &window, [this] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) toasts << *content->status;
    });
  }
  QList<sim::RecordedRequest> requestsTo(const QString& path) const {
    QList<sim::RecordedRequest> out;
    for (const sim::RecordedRequest& r : sim->requests()) {
      if (r.path == path) out << r;
    }
    return out;
  }
  template <class W>
  W* pushPage(std::function<W*(QWidget*)> make) {
    W* page = nullptr;
    (void)nav->push(navigator::Route::page({QStringLiteral("/page"), {}}, [&page, make](QWidget* parent, const auto&) {
      page = make(parent);
      return page;
    }));
    qorvi::test::waitUntil([&] { return page != nullptr && page->isVisible(); });
    return page;
  }
  static void type(ClearableInput* input, const QString& text) {
    input->controller()->setFocus();
    input->controller()->clear();
    QTest::keyClicks(input->controller(), text);
  }

  QStringList toasts;
};

TEST_F(AccountEdits, PasswordRuleAndErrorLine) {
  struct Case {
    const char* name;
    QString oldPassword, newPassword, confirm;
    bool leaveNew;
    bool disabled;
    QString error;
  };
  const Case cases[] = {
      {"new equal to the old one", "Abc12345", "Abc12345", "Abc12345", false, true, "新密码不可与原密码相同"},
      {"no old one, a new one too short", "", "Abc12", "", true, true, ""},
      {"no old one, a valid one confirmed", "", "Abc12345", "Abc12345", false, false, ""},
      {"a confirmation that differs", "Old12345", "Abc12345", "Abc12346", false, true, "请输入相同的密码"},
      {"too short, left", "Old12345", "Abc12", "", true, true, "请输入8～15位数字及大小写字母组合"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetModel model;
    model.setOldPassword(c.oldPassword);
    model.setNewPassword(c.newPassword);
    if (c.leaveNew) model.newPasswordLeft();
    if (!c.confirm.isEmpty()) model.setConfirmPassword(c.confirm);
    EXPECT_EQ(model.store().buttonDisabled(), c.disabled);
    EXPECT_EQ(model.store().errorText(), c.error);
    if (c.leaveNew) EXPECT_TRUE(model.store().errorShown());
  }
}

TEST_F(AccountEdits, PasswordChangeGoesOutOnceAndLogsTheAccountOut) {
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA1, QStringLiteral("pw-") + kA1)).isSuccess());
  const QString session = book->account(kA1)->tradeSession;
  auto* page = pushPage<ResetPassword>([](QWidget* parent) {
    return new ResetPassword(AccountManager::shared().getAccount(kA1), parent);
  });
  ASSERT_NE(page, nullptr);
  type(page->oldInput(), QStringLiteral("pw10000001x"));
  type(page->newInput(), QStringLiteral("Abc-123 45"));
  EXPECT_EQ(page->newInput()->controller()->text(), QStringLiteral("Abc12345")) << "letters and digits only";
  type(page->confirmInput(), QStringLiteral("Abc12345"));
  ASSERT_FALSE(page->submitButton()->options().disabled);
  sim->clearRequests();
  page->submit();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("原密码错误")); }));
  EXPECT_TRUE(AccountManager::shared().getAccount(kA1)->isLogin()) << "a refusal changes nothing";

  // The password as the broker knows it ("pw-" is no letter or digit: set it so).
  book->account(kA1)->password = QStringLiteral("pw10000001");
  type(page->oldInput(), QStringLiteral("pw10000001"));
  sim->clearRequests();
  page->submit();
  page->submit();
  ASSERT_TRUE(qorvi::test::waitUntil([] { return !AccountManager::shared().getAccount(kA1)->isLogin(); }));
  const auto sent = requestsTo(QStringLiteral("/account/changePassword/v1"));
  ASSERT_EQ(sent.size(), 1) << "two presses, one change";
  EXPECT_EQ(sent.first().header("Trade-Session"), session.toUtf8()) << "signed with the account's own session";
  EXPECT_FALSE(sent.first().body.contains("Abc12345"));
  EXPECT_EQ(book->account(kA1)->password, QStringLiteral("Abc12345"));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("修改成功")); }));
}

TEST_F(AccountEdits, PasswordChangeWithoutAnAccountNamesTheCurrentOne) {
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA2, QStringLiteral("pw-") + kA2)).isSuccess());
  (void)AccountManager::shared().switchToAccount(kA2);
  ResetPassword page({});
  EXPECT_EQ(page.accountNo(), kA2);
  page.openForgotPassword();  // nothing to open without an account
}

TEST_F(AccountEdits, AliasPageSendsWhatWasTypedAndMakesTheAccountCurrent) {
  auto* same = pushPage<AccountInfo>([](QWidget* parent) { return new AccountInfo(kA2, kA2, parent); });
  ASSERT_NE(same, nullptr);
  EXPECT_TRUE(same->input()->controller()->text().isEmpty()) << "an alias equal to the number is none";
  EXPECT_TRUE(same->submitButton()->options().disabled);
  nav->pop();
  qorvi::test::drainEvents();

  auto* page = pushPage<AccountInfo>([](QWidget* parent) { return new AccountInfo(kA3, QStringLiteral("旧"), parent); });
  ASSERT_NE(page, nullptr);
  type(page->input(), QStringLiteral("12345678901"));
  EXPECT_EQ(page->input()->controller()->text(), QStringLiteral("1234567890")) << "at most 10";
  type(page->input(), QStringLiteral("   "));
  sim->clearRequests();
  page->submit();
  EXPECT_TRUE(toasts.contains(QStringLiteral("别名不能为纯空格")));
  EXPECT_TRUE(requestsTo(QStringLiteral("/account/setupAccInfo/v1")).isEmpty());
  type(page->input(), QStringLiteral(" a "));
  page->submit();
  ASSERT_TRUE(qorvi::test::waitUntil([] {
    const auto a = AccountManager::shared().getAccount(kA3);
    return a && a->accountAlias == QStringLiteral(" a ");
  }));
  const auto sent = requestsTo(QStringLiteral("/account/setupAccInfo/v1"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().json()->value("accountAlias", std::string()), " a ");
  ASSERT_TRUE(qorvi::test::waitUntil([] {
    return AccountManager::shared().account() && AccountManager::shared().account()->accountNo == kA3;
  }));
}

TEST_F(AccountEdits, ManagementPageOfASignedOutAccountOnlyAsksForTheSignIn) {
  QStringList invoked;
  AccountManager::hooks().invokeAction = [&invoked](QString path, QVariantMap) -> QCoro::Task<QVariant> {
    invoked << path;
    co_return QVariant();
  };
  auto* page = pushPage<AccountManage>(
      [](QWidget* parent) { return new AccountManage(AccountManager::shared().getAccount(kA3), parent); });
  ASSERT_NE(page, nullptr);
  QStringList titles;
  for (const AccountManageRow* r : page->rows()) titles << r->options().title;
  EXPECT_EQ(titles, (QStringList{"个人资料", "账户别名", "交易二次确认", "解绑", "登入有效期", "修改密码"}))
      << "no biometric row on this platform";
  EXPECT_EQ(page->buttonText(), QStringLiteral("登录账户"));
  sim->clearRequests();
  for (int row : {1, 3, 5}) {
    page->rows()[row]->options().onTap();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return invoked.size() == 1; })) << row;
    invoked.clear();
  }
  qorvi::test::drainEvents();
  for (const sim::RecordedRequest& r : sim->requests()) {
    // Refetches of the list (and of how many accounts may be bound) may still
    // run from before; nothing changes the account.
    EXPECT_TRUE(r.path == QStringLiteral("/account/list/v1") || r.path == QStringLiteral("/account/bindAmount/v1"))
        << "nothing but the sign-in: " << r.path.toStdString();
  }
  AccountManager::hooks().invokeAction = {};
}

TEST_F(AccountEdits, ManagementPageValidityAndSecondConfirmation) {
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA1, QStringLiteral("pw-") + kA1)).isSuccess());
  book->account(kA1)->expireConfig = 120;
  async::blockingWait(AccountManager::shared().fetchAccounts(kA1));
  auto* page = pushPage<AccountManage>(
      [](QWidget* parent) { return new AccountManage(AccountManager::shared().getAccount(kA1), parent); });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->buttonText(), QStringLiteral("退出登录"));
  EXPECT_EQ(page->expireSelect()->selectedItem().label, QStringLiteral("120分钟"));
  sim->clearRequests();
  page->expireSelect()->choose(2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->expireSelect()->selectedItem().value == u"30"; }));
  ASSERT_EQ(requestsTo(QStringLiteral("/account/expireConfig/v1")).size(), 1);
  EXPECT_EQ(requestsTo(QStringLiteral("/account/expireConfig/v1")).first().json()->value("expireConfig", 0), 30);

  // The server says no: the flag goes back and the question stays.
  sim->enqueue(QStringLiteral("/account/expireConfig/v1"),
               sim::HttpReply::success({{"success", false}, {"accountNo", kA1.toStdString()}}));
  EXPECT_FALSE(async::blockingWait(page->confirmSecondConfirmation(true)));
  EXPECT_FALSE(AccountManager::shared().getAccount(kA1)->biology2FA);
  EXPECT_FALSE(page->secondConfirmationSwitch()->value());
  EXPECT_TRUE(async::blockingWait(page->confirmSecondConfirmation(true)));
  EXPECT_TRUE(AccountManager::shared().getAccount(kA1)->biology2FA);
  EXPECT_TRUE(book->account(kA1)->biology2FA);
  EXPECT_TRUE(page->secondConfirmationSwitch()->value());
}

TEST_F(AccountEdits, ManagementPageDrawsInBothThemes) {
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA2, QStringLiteral("pw-") + kA2)).isSuccess());
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    AccountManage page(AccountManager::shared().getAccount(kA2));
    page.resize(418, 787);
    page.show();
    qorvi::test::drainEvents();
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page));
    for (const char* text : {"账户设置", "个人资料", "交易二次确认", "登入有效期", "180", "分钟", "修改密码", "退出登录", "已登录"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join('|').toStdString();
    }
    EXPECT_TRUE(texts.contains(kA2));
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::user_account::test
