// The biometric-login switch of the management page on a device whose check
// answers status 1 (a scripted platform), against the simulated broker: the
// row and its place; off changes the local flag only; on with a cancelled
// captcha sends nothing; on binds with the check's token and no stored one
// (sent empty), once for Enter and a click, a refusal staying on the card;
// changed biometrics sign every account out and close the page.
#include "../trade_login/trade_login_fixture.h"
#include "app/module/user_account/pages/account_manage/account_manage.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/account_manage_row.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/switch/qorv_switch.h"
#include "biometric_auth/biometric_auth.h"
#include "navigator/route.h"

#include <QCryptographicHash>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account::test {
namespace {

using providers::AccountManager;

// The device's check: usable, answering what the test scripts.
class ScriptedBiometrics final : public biometric::BiometricAuthPlatform {
public:
  QCoro::Task<int> canCheckBiometrics() override { co_return 1; }
  QCoro::Task<int> getBiometryType() override { co_return 1; }
  QCoro::Task<std::optional<biometric::AuthenticateResult>> authenticate(QString, QString) override {
    ++*checks;
    co_return *answer;
  }
  std::shared_ptr<int> checks = std::make_shared<int>(0);
  std::shared_ptr<biometric::AuthenticateResult> answer = std::make_shared<biometric::AuthenticateResult>();
};

class BiometricSwitch : public TradeLoginFixture {
protected:
  void SetUp() override {
    TradeLoginFixture::SetUp();
    auto platform = std::make_unique<ScriptedBiometrics>();
    checks = platform->checks;
    answer = platform->answer;
    answer->isSuccess = true;
    answer->token = QStringLiteral("device-check-token");
    biometric::BiometricAuthPlatform::setInstance(std::move(platform));
    Biometric::setStatusForTesting(1);
    Biometric::setUiForTesting(Biometric::Ui{
        .showChangedDialog = [](QWidget*) -> QCoro::Task<BiometricChangedActionType> {
          co_return BiometricChangedActionType::confirm;
        },
        .showInfo = [](const QString&) {}});
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, &window, [this] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status) toasts << *content->status;
    });
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA1, QStringLiteral("pw-") + kA1)).isSuccess());
    Biometric::setNextTimeBiometricLogin(kA1, false);
  }
  void TearDown() override {
    Biometric::setNextTimeBiometricLogin(kA1, false);
    Biometric::setStatusForTesting(std::nullopt);
    Biometric::setUiForTesting(std::nullopt);
    TradeLoginFixture::TearDown();
  }

  AccountManage* openPage() {
    AccountManage* page = nullptr;
    (void)nav->push(navigator::Route::page({QStringLiteral("/account_manage"), {}}, [&page](QWidget* parent, const auto&) {
      page = new AccountManage(AccountManager::shared().getAccount(kA1), parent);
      return page;
    }));
    qorvi::test::waitUntil([&] { return page != nullptr && page->isVisible(); });
    return page;
  }
  // Presses the question's "确定".
  bool confirmQuestion() {
    ui::QORVDialogAction* ok = nullptr;
    const bool shown = qorvi::test::waitUntil([&] {
      for (auto* a : window.findChildren<ui::QORVDialogAction*>()) {
        if (a->isVisible() && a->button()->options().text == QStringLiteral("确定")) ok = a;
      }
      return ok != nullptr;
    });
    if (shown) ok->button()->press();
    return shown;
  }
  [[nodiscard]] int requestsTo(const QString& path) const { return sim->hits(path); }
  VerificationCodeInput* codeCard() {
    VerificationCodeInput* card = nullptr;
    qorvi::test::waitUntil([&] { return (card = window.findChild<VerificationCodeInput*>()) && card->isVisible(); });
    return card;
  }

  std::shared_ptr<int> checks;
  std::shared_ptr<biometric::AuthenticateResult> answer;
  QStringList toasts;
};

TEST_F(BiometricSwitch, TheRowFollowsTheValidityAndSwitchingOffTouchesNeitherServerNorBiometrics) {
  Biometric::setNextTimeBiometricLogin(kA1, true);
  AccountManage* page = openPage();
  ASSERT_NE(page, nullptr);
  QStringList titles;
  for (const AccountManageRow* r : page->rows()) titles << r->options().title;
  EXPECT_EQ(titles, (QStringList{"个人资料", "账户别名", "交易二次确认", "解绑", "登入有效期", "生物认证", "修改密码"}));
  ASSERT_NE(page->biometricSwitch(), nullptr);
  EXPECT_TRUE(page->biometricSwitch()->value());

  sim->clearRequests();
  auto off = qorvi::test::start(page->toggleBiometricLogin(false));
  ASSERT_TRUE(confirmQuestion());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return off->done; }));
  EXPECT_FALSE(Biometric::isNextTimeBiometricLogin(kA1));
  EXPECT_FALSE(page->biometricSwitch()->value());
  EXPECT_EQ(*checks, 0);
  for (const sim::RecordedRequest& r : sim->requests()) EXPECT_EQ(r.path, QStringLiteral("/account/list/v1"));

  // Without a usable check the row is not there at all.
  Biometric::setStatusForTesting(3);
  AccountManage plain(AccountManager::shared().getAccount(kA1));
  EXPECT_EQ(plain.biometricSwitch(), nullptr);
  EXPECT_EQ(plain.rows().size(), 6);
}

TEST_F(BiometricSwitch, ACancelledCaptchaSendsNothingAndLeavesTheSwitchOff) {
  AccountManage* page = openPage();
  ASSERT_NE(page, nullptr);
  auto on = qorvi::test::start(page->toggleBiometricLogin(true));
  ASSERT_TRUE(confirmQuestion());
  ASSERT_NE(openCaptcha(), nullptr);
  EXPECT_EQ(*checks, 1);
  // A second toggle while this one runs does nothing.
  auto again = qorvi::test::start(page->toggleBiometricLogin(true));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return again->done; }));
  EXPECT_EQ(*checks, 1);
  (void)nav->pop();  // the captcha dialog
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return on->done; }));
  EXPECT_EQ(requestsTo(QStringLiteral("/account/bindFinger/v2")), 0);
  EXPECT_EQ(window.findChild<VerificationCodeInput*>(), nullptr);
  EXPECT_FALSE(Biometric::isNextTimeBiometricLogin(kA1));
  EXPECT_FALSE(page->biometricSwitch()->value());
}

TEST_F(BiometricSwitch, SwitchingOnBindsOnceWithTheChecksTokenAndAnEmptyStoredOne) {
  AccountManage* page = openPage();
  ASSERT_NE(page, nullptr);
  auto on = qorvi::test::start(page->toggleBiometricLogin(true));
  ASSERT_TRUE(confirmQuestion());
  passCaptcha();
  VerificationCodeInput* card = codeCard();
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(sim->sms().outbox().isEmpty());
  EXPECT_EQ(sim->sms().outbox().back().eventCode, QStringLiteral("ACCOUNT.CAPTCHA.BINDFINGER"));
  EXPECT_EQ(card->captchaId(), sim->sms().outbox().back().smsCaptchaId);

  // A wrong code: the broker's message as a toast, the card stays, no flag.
  QTest::keyClicks(card->codeEdit(), QStringLiteral("000000"));
  QTest::keyClick(card->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("验证码错误")); }));
  EXPECT_FALSE(card->errorText().has_value()) << "the toast says it, not the card";
  EXPECT_FALSE(Biometric::isNextTimeBiometricLogin(kA1));
  EXPECT_FALSE(on->done);

  // Enter and a click on the confirm: one binding.
  card->codeEdit()->clear();
  QTest::keyClicks(card->codeEdit(), QString::fromLatin1(sim::UserBook::kSmsCode));
  sim->clearRequests();
  QTest::keyPress(card->codeEdit(), Qt::Key_Return);
  QTest::mouseClick(card->confirmButton(), Qt::LeftButton, {}, card->confirmButton()->rect().center());
  QTest::keyRelease(card->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return on->done; }));
  EXPECT_EQ(requestsTo(QStringLiteral("/account/bindFinger/v2")), 1);
  const QString digest = QString::fromLatin1(
      QCryptographicHash::hash(QByteArrayLiteral("device-check-token"), QCryptographicHash::Md5).toHex());
  EXPECT_EQ(book->account(kA1)->biometricBinding, digest) << "no stored token: nothing before the digest";
  EXPECT_TRUE(Biometric::isNextTimeBiometricLogin(kA1));
  EXPECT_TRUE(page->biometricSwitch()->value());
}

TEST_F(BiometricSwitch, AFailedCheckSaysWhyAndChangedBiometricsSignEveryAccountOut) {
  AccountManage* page = openPage();
  ASSERT_NE(page, nullptr);
  answer->isSuccess = false;
  answer->token.reset();
  answer->errorCode = 7;
  answer->errorMessage = QStringLiteral("验证失败");
  auto failed = qorvi::test::start(page->toggleBiometricLogin(true));
  ASSERT_TRUE(confirmQuestion());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return failed->done; }));
  EXPECT_TRUE(toasts.contains(QStringLiteral("验证失败")));
  EXPECT_EQ(window.findChild<Captcha*>(), nullptr);
  EXPECT_TRUE(AccountManager::shared().getAccount(kA1)->isLogin());

  answer->errorCode = 1;
  const auto routes = nav->routes().size();
  auto changed = qorvi::test::start(page->toggleBiometricLogin(true));
  ASSERT_TRUE(confirmQuestion());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return changed->done; }));
  EXPECT_FALSE(AccountManager::shared().getAccount(kA1)->isLogin());
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return nav->routes().size() == routes - 1; })) << "the page closes";
  EXPECT_EQ(requestsTo(QStringLiteral("/account/bindFinger/v2")), 0);
}

}  // namespace
}  // namespace qorvi::module::user_account::test
