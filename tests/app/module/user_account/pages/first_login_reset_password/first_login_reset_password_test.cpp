// The first-login password page: its rule, error line and button, and the
// change end to end against the simulated broker (both passwords decrypted
// there, one request for two presses, the page closed with true).
#include "../trade_login/trade_login_fixture.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_page.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_view_model.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/widgets/button/primary_button.h"
#include "navigator/route.h"

#include <gtest/gtest.h>

namespace qorvi::module::user_account::test {
namespace {

TEST(FirstLoginResetPasswordRules, TheLineAndTheButtonFollowTheTwoInputs) {
  struct Case {
    const char* name;
    const char* first;  // typed first: "n" new, "c" confirmation
    const char* newPassword;
    const char* confirm;
    const char* error;
    bool disabled;
  };
  const Case cases[] = {
      {"valid, no confirmation", "n", "Abc12345", "", "", true},
      {"confirmation first, then a different valid one", "c", "Abc12345", "Abc12346", "请输入相同的密码", true},
      {"equal to the old one", "n", "Old12345", "Old12345", "新密码不可与原密码相同", true},
      {"invalid but matching", "n", "abcdefgh", "abcdefgh", "请输入8-15位数字及大小写字母组合", true},
      {"fifteen characters", "n", "Abcdefgh1234567", "Abcdefgh1234567", "", false},
      {"seven characters", "n", "Abc1234", "Abc1234", "请输入8-15位数字及大小写字母组合", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstLoginResetPasswordViewModel vm;
    vm.store().oldPassword = QStringLiteral("Old12345");
    // Typed key by key, as the inputs report it.
    const auto type = [&vm](const char* text, bool confirm) {
      const QString full = QString::fromUtf8(text);
      for (int i = 1; i <= full.size(); ++i) {
        confirm ? vm.setConfirmPassword(full.left(i)) : vm.setNewPassword(full.left(i));
      }
    };
    const bool confirmFirst = QString::fromLatin1(c.first) == u"c";
    type(confirmFirst ? c.confirm : c.newPassword, confirmFirst);
    type(confirmFirst ? c.newPassword : c.confirm, !confirmFirst);
    EXPECT_EQ(vm.store().errorText(), QString::fromUtf8(c.error));
    EXPECT_EQ(vm.store().buttonDisabled(), c.disabled);
  }
}

class FirstLoginResetPasswordFlow : public TradeLoginFixture {};

TEST_F(FirstLoginResetPasswordFlow, TheChangeGoesOutOnceAndClosesThePageWithTrue) {
  QStringList loading;
  core::BrokerRequestHooks hooks = core::BrokerRequestHooks::installed();
  hooks.showLoading = [&loading](const QString& status) { loading << status; };
  core::BrokerRequestHooks::install(hooks);
  sim::UserBook::BookAccount* account = book->account(kA1);
  account->firstLogin = true;
  const auto signIn = async::blockingWait(providers::AccountManager::shared().login(kA1, QStringLiteral("pw-") + kA1));
  ASSERT_TRUE(signIn.isSuccess());
  ASSERT_TRUE(signIn.success().requiredModifyPwd.value_or(false));
  const QString cacheId = signIn.success().signInCacheId.value_or(QString());
  ASSERT_FALSE(cacheId.isEmpty());

  FirstLoginResetPasswordPage* page = nullptr;
  const QVariantMap arguments{{QStringLiteral("smsCaptchaId"), 7},
                              {QStringLiteral("smsCode"), QString::fromLatin1(sim::UserBook::kSmsCode)},
                              {QStringLiteral("signInCacheId"), cacheId},
                              {QStringLiteral("oldPwd"), QStringLiteral("pw-") + kA1}};
  auto outcome = qorvi::test::start(nav->push(navigator::Route::page(
      {QStringLiteral("/retrieve-account-password-first-login"), arguments},
      [&page](QWidget* parent, const navigator::RouteSettings& settings) {
        page = new FirstLoginResetPasswordPage(
            FirstLoginResetPasswordPage::argumentsOf(settings.arguments), parent);
        return page;
      })));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page != nullptr && page->isVisible(); }));
  EXPECT_TRUE(page->submitButton()->options().disabled);
  // Only letters and digits, at most 15.
  page->newPasswordInput()->controller()->setFocus();
  QTest::keyClicks(page->newPasswordInput()->controller(), QStringLiteral("Abc-123 45"));
  EXPECT_EQ(page->newPasswordInput()->controller()->text(), QStringLiteral("Abc12345"));
  QTest::keyClicks(page->confirmInput()->controller(), QStringLiteral("Abc12345"));
  ASSERT_FALSE(page->submitButton()->options().disabled);
  page->submit();
  page->submit();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->value.has_value());
  EXPECT_EQ(*outcome->value, QVariant(true));
  EXPECT_EQ(sim->requests(QStringLiteral("/account/changePwdFirstLogin")).size(), 1);
  EXPECT_TRUE(loading.contains(QStringLiteral("重置中...")));
  ASSERT_EQ(book->changedPasswords().size(), 2);
  EXPECT_TRUE(book->changedPasswords()[0].startsWith(u"Abc12345"));
  EXPECT_EQ(account->password, QStringLiteral("Abc12345"));
  EXPECT_FALSE(account->firstLogin);
}

// A change without a sign-in cache id leaves the member out: the broker's
// body shows no null for it.
TEST_F(FirstLoginResetPasswordFlow, AChangeWithoutASignInCacheIdLeavesTheMemberOut) {
  const QString path = FirstLoginResetPasswordViewModel::kPath;
  sim->enqueue(path, sim::HttpReply::success());
  (void)async::blockingWait(postFirstLoginChange({.newPassword = QStringLiteral("Abc12345"),
                                                  .oldPassword = QStringLiteral("pw-") + kA1,
                                                  .smsCaptcha = QStringLiteral("135790"),
                                                  .smsCaptchaId = 7},
                                                 QString()));
  const auto sent = sim->requests(path);
  ASSERT_EQ(sent.size(), 1);
  const Json body = sent[0].json().value_or(Json::object());
  QStringList keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys.join(u',').toStdString(), "newPassword,oldPassword,smsCaptcha,smsCaptchaId");
  EXPECT_EQ(body.value("smsCaptchaId", 0), 7);
}

TEST_F(FirstLoginResetPasswordFlow, ARefusedChangeKeepsThePageAndItsValues) {
  book->account(kA1)->firstLogin = true;
  FirstLoginResetPasswordPage page({.smsCaptchaId = 7, .smsCode = QStringLiteral("000000"),
                                    .signInCacheId = QStringLiteral("no-such-sign-in"), .oldPwd = QStringLiteral("pw-") + kA1},
                                   home);
  page.resize(400, 700);
  page.show();
  QTest::keyClicks(page.newPasswordInput()->controller(), QStringLiteral("Abc12345"));
  QTest::keyClicks(page.confirmInput()->controller(), QStringLiteral("Abc12345"));
  page.submit();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !toasts.empty(); }));
  EXPECT_EQ(page.newPasswordInput()->controller()->text(), QStringLiteral("Abc12345"));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !page.submitButton()->options().disabled; }));
}

}  // namespace
}  // namespace qorvi::module::user_account::test
