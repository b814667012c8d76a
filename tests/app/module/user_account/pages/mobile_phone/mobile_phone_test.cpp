// The mobile-number pages against the simulated broker: the new number's
// error line and button by region (the current number again, a wrong number
// only at its full length, another region's clearing), the change blocked by
// bound accounts, leaving while the code is sent, a wrong code for the
// current number, the back action on the new-number page, and a change end to
// end with the codes the simulator's outbox holds.
#include "own_pages_fixture.h"

#include "app/module/user_account/pages/mobile_phone/update_mobile_phone.h"
#include "app/module/user_account/pages/mobile_phone/user_mobile_phone.h"
#include "app/module/user_account/pages/user_login/user_login.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/text_field/general_text_form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace qorvi::module::user_account::test {
namespace {

using qorvi::test::waitUntil;

providers::NationCodeListElement region(const char* code) {
  providers::NationCodeListElement r;
  r.code = QString::fromLatin1(code);
  return r;
}

class MobilePhonePages : public OwnPagesFixture {
protected:
  static void type(UpdateMobilePhone* page, const QString& digits) {
    page->phoneField()->setText(QString());
    QTest::keyClicks(page->phoneField()->lineEdit(), digits);
    qorvi::test::drainEvents();
  }
  static QString shownError(UpdateMobilePhone* page) {
    return page->errorLine()->isVisible() ? page->errorLine()->text() : QString();
  }
  // The code card now on screen, and the code the outbox holds for `mobileNo`.
  VerificationCodeInput* card() { return shown<VerificationCodeInput>(); }
  void enter(VerificationCodeInput* c, const QString& code) {
    c->codeEdit()->clear();
    QTest::keyClicks(c->codeEdit(), code);
    c->submitSmsCode();
  }
};

TEST_F(MobilePhonePages, TheErrorLineAndTheButtonFollowTheRegionsRules) {
  signIn(kFree, 0);
  start();
  (void)open(QStringLiteral("userAccount/update_mobile_phone"), {{QStringLiteral("captchaToken"), QStringLiteral("t")}});
  UpdateMobilePhone* page = shown<UpdateMobilePhone>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->phoneField()->lineEdit()->hasFocus() || !page->isActiveWindow());
  const QString same = QStringLiteral("更换的手机号不能与原手机号一样");
  const QString wrong = QStringLiteral("请输入正确的手机号码");
  struct Case {
    const char* region;
    const char* digits;
    QString error;
    bool next;
  };
  const Case cases[] = {
      {"+86", "13800000071", same, false},        // the current number, valid all the same
      {"+86", "12345678901", wrong, false},       // eleven digits, not a mobile number
      {"+86", "1390000007", QString(), false},    // ten digits: not complete yet
      {"+86", "13900000073", QString(), true},
      {"+852", "6123456", QString(), false},      // complete means 11 there: never wrong
      {"+852", "61234567", QString(), true},
      {"+1", "12345", QString(), false},
      {"+1", "1234567", QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.digits);
    page->applyPickedRegion(region(c.region));
    type(page, QString::fromLatin1(c.digits));
    EXPECT_EQ(page->model().state().phone.value(), QString::fromLatin1(c.digits));
    EXPECT_EQ(shownError(page), c.error);
    EXPECT_EQ(!page->nextButton()->options().disabled, c.next);
    EXPECT_TRUE(page->clearButton()->isVisible());
  }
  // Another region clears the number; the same one keeps it.
  page->applyPickedRegion(region("+1"));
  EXPECT_EQ(page->model().state().phone.value(), QStringLiteral("1234567"));
  page->applyPickedRegion(region("+86"));
  EXPECT_TRUE(page->model().state().phone->isEmpty());
  EXPECT_TRUE(page->phoneField()->text().isEmpty());
  EXPECT_FALSE(page->clearButton()->isVisible());
  EXPECT_EQ(page->model().fullPhoneNumber(), QStringLiteral("86-"));
}

TEST_F(MobilePhonePages, BoundAccountsBlockTheChangeAndNothingIsSent) {
  signIn(kBound, 1);
  start();
  (void)open(QStringLiteral("userAccount/user_mobile_phone"));
  UserMobilePhone* page = shown<UserMobilePhone>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->numberRow()->options().value, QStringLiteral("+86 138****0072"));
  EXPECT_TRUE(page->unbindRow()->isVisible());
  const qsizetype sent = sim->sms().outbox().size();
  page->changeMobile();
  ASSERT_TRUE(waitUntil([&] { return !confirms.isEmpty(); }));
  EXPECT_EQ(confirms.first(), QStringLiteral("如需修改绑定手机号，请先解绑所有证券账户"));
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->sms().outbox().size(), sent);
  EXPECT_TRUE(noneShown<VerificationCodeInput>());
  // "立即解绑" goes back to the first page.
  QTest::mouseClick(page->unbindLink(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return navigatorWidget->routes().size() == 1; }));
}

TEST_F(MobilePhonePages, LeavingWhileTheCodeIsSentShowsNoCardAfterwards) {
  signIn(kFree, 0);
  start();
  (void)open(QStringLiteral("userAccount/user_mobile_phone"));
  UserMobilePhone* page = shown<UserMobilePhone>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->unbindRow()->isVisible());
  sim->enqueue(QString::fromLatin1(sim::kSendSmsV1Path), sim::HttpReply::success({{"smsCaptchaId", 9}}).after(400));
  page->changeMobile();
  page->leave();
  EXPECT_TRUE(page->leaving());
  ASSERT_TRUE(waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kSendSmsV1Path)) == 1; }));
  QTest::qWait(700);
  EXPECT_TRUE(noneShown<VerificationCodeInput>());
  EXPECT_EQ(navigatorWidget->routes().size(), 1u);
}

TEST_F(MobilePhonePages, ANumberChangesWithBothCodesAndBothPagesCloseWithTrue) {
  signIn(kFree, 0);
  start();
  auto outcome = open(QStringLiteral("userAccount/user_mobile_phone"));
  UserMobilePhone* page = shown<UserMobilePhone>();
  ASSERT_NE(page, nullptr);
  page->changeMobile();

  // The code to the current number, without a picture captcha.
  VerificationCodeInput* first = card();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(sim->sms().outbox().isEmpty());
  EXPECT_EQ(sim->sms().outbox().back().mobileNo, kFree);
  EXPECT_EQ(sim->sms().outbox().back().eventCode, QStringLiteral("USER.CAPTCHA.CHANGEMOBILE"));
  EXPECT_EQ(first->captchaId(), sim->sms().outbox().back().smsCaptchaId);
  EXPECT_TRUE(first->paintedTexts().contains(QStringLiteral("更改手机号验证")));

  // A wrong code: the server's message, the card stays.
  enter(first, QStringLiteral("000000"));
  ASSERT_TRUE(waitUntil([&] { return statuses.contains(QStringLiteral("验证码错误")); }));
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(noneShown<UpdateMobilePhone>());

  enter(first, sim->sms().lastCode(kFree));
  UpdateMobilePhone* update = shown<UpdateMobilePhone>();
  ASSERT_NE(update, nullptr);
  EXPECT_FALSE(update->captchaToken().isEmpty());

  // The new number: its own code, then the change.
  const QString newNumber = QStringLiteral("86-13900000071");
  type(update, QStringLiteral("13900000071"));
  ASSERT_FALSE(update->nextButton()->options().disabled);
  update->next();
  ASSERT_TRUE(waitUntil([&] { return !sim->sms().lastCode(newNumber).isEmpty(); }));
  VerificationCodeInput* second = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (VerificationCodeInput* c : navigatorWidget->findChildren<VerificationCodeInput*>()) {
      if (c != first && c->isVisible()) second = c;
    }
    return second != nullptr;
  }));
  enter(second, sim->sms().lastCode(newNumber));
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, QVariant(true));
  EXPECT_EQ(providers::UserManager::shared().user()->mobileNo, newNumber);
  EXPECT_NE(book->user(newNumber), nullptr) << "the simulator's record changed";
  EXPECT_EQ(book->user(kFree), nullptr);
  EXPECT_TRUE(statuses.contains(QStringLiteral("正在修改手机号")));
  ASSERT_TRUE(waitUntil([&] { return navigatorWidget->routes().size() == 1; }));

  // The token was spent: a second change with it is refused.
  ASSERT_FALSE(retrieval->tokens().isEmpty());
  const auto again = async::blockingWait(providers::UserManager::shared().changeMobilePhone(
      retrieval->tokens().last(), QStringLiteral("86-13900000079"), QStringLiteral("1"), 1, newNumber));
  EXPECT_TRUE(again.isFailure());
}

TEST_F(MobilePhonePages, BackOnTheNewNumberPageClosesTheFirstCardWithoutAResult) {
  signIn(kFree, 0);
  start();
  auto outcome = open(QStringLiteral("userAccount/user_mobile_phone"));
  UserMobilePhone* page = shown<UserMobilePhone>();
  ASSERT_NE(page, nullptr);
  page->changeMobile();
  VerificationCodeInput* first = card();
  ASSERT_NE(first, nullptr);
  enter(first, sim->sms().lastCode(kFree));
  UpdateMobilePhone* update = shown<UpdateMobilePhone>();
  ASSERT_NE(update, nullptr);
  ASSERT_TRUE(navigatorWidget->pop());
  ASSERT_TRUE(waitUntil([&] { return noneShown<VerificationCodeInput>() && noneShown<UpdateMobilePhone>(); }));
  qorvi::test::drainEvents();
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(outcome->done);
  EXPECT_EQ(providers::UserManager::shared().user()->mobileNo, kFree);
}

}  // namespace
}  // namespace qorvi::module::user_account::test
