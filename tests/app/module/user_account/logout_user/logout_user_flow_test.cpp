// "同意" on the log-off page against the simulated broker, as the window runs
// it: the picture captcha, the log-off's SMS code to the user's number, the
// code card sliding in; a refused code
// keeps the card and the user, the code the phone got ends the registration,
// signs the user out and hands over to the main window's dialog once.
#include "../../utils/broker_sim_fixture.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/user_account/pages/logout_user/logout_user_page.h"
#include "app/module/user_account/pages/logout_user/logout_user_view_model.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/providers/api/api_service.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

const QString kMobile = QStringLiteral("13900000077");

class LogoutUserFlow : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    // The real request headers: the log-off is signed with the user's session.
    bindRequestHeaderHost();
    providers::UserManager::shared().cleanSession();
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u77"), 1077, {});
    ASSERT_TRUE(async::blockingWait(
                    providers::UserManager::shared().login(kMobile, QString::fromLatin1(sim::UserBook::kSmsCode), 1))
                    .isSuccess());
    providers::APIService::Hooks hooks = providers::APIService::hooks();
    hooks.showError = [this](const QString& m) { errors << m; };
    providers::APIService::setHooks(hooks);
    navigatorWidget.resize(418, 787);
    navigatorWidget.show();
  }
  void TearDown() override {
    providers::APIService::setHooks({});
    providers::UserManager::shared().cleanSession();
    BrokerSimFixture::TearDown();
  }
  template <class T>
  T* shown() {
    const auto found = navigatorWidget.findChildren<T*>();
    for (T* w : found) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }

  std::unique_ptr<sim::UserBook> book;
  QStringList errors;
  navigator::Navigator navigatorWidget;
};

TEST_F(LogoutUserFlow, TheCaptchaTheCodeCardThenTheLogOff) {
  int dialogs = 0;
  int unsubscribed = 0;
  auto sub = AppUtils::instance().eventBus().on<events::UserUnsubscribedEvent>([&](const auto&) { ++unsubscribed; });
  auto vm = std::make_unique<LogoutUserViewModel>(kMobile, [&dialogs]() -> QCoro::Task<void> {
    ++dialogs;
    co_return;
  });
  LogoutUserViewModel* model = vm.get();
  (void)navigatorWidget.push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/"), {}},
      [model](QWidget* parent, const navigator::RouteSettings&) { return new LogoutUserPage(*model, parent); },
      navigator::TransitionType::none));
  qorvi::test::drainEvents();
  auto* page = qobject_cast<LogoutUserPage*>(navigatorWidget.topRoute()->widget());
  ASSERT_NE(page, nullptr);
  page->acceptButton()->press();

  Captcha* captcha = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (captcha = shown<Captcha>()) != nullptr && !captcha->image().isNull(); }));
  // A second "同意" while the captcha is up opens nothing more.
  page->acceptButton()->press();
  qorvi::test::drainEvents();
  EXPECT_EQ(navigatorWidget.findChildren<Captcha*>().size(), 1);
  QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
  captcha->submit();

  VerificationCodeInput* card = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (card = shown<VerificationCodeInput>()) != nullptr; }));
  const QList<sim::RecordedRequest> sends = sim->requests(QStringLiteral("/user/logoffSms/v1"));
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends.first().json().value_or(Json()).value("eventCode", ""), "USER.CAPTCHA.LOGOFF");
  EXPECT_EQ(card->captchaId(), sim->sms().outbox().last().smsCaptchaId);
  EXPECT_EQ(sim->sms().outbox().last().mobileNo, kMobile);

  // A wrong code: the broker's message, the card and the user stay.
  QTest::keyClicks(card->codeEdit(), QStringLiteral("000000"));
  card->submitSmsCode();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !errors.isEmpty() && !model->submitting(); }));
  EXPECT_EQ(errors, QStringList{QStringLiteral("验证码错误")});
  EXPECT_EQ(shown<VerificationCodeInput>(), card);
  EXPECT_NE(book->user(kMobile), nullptr);
  EXPECT_TRUE(providers::UserManager::shared().isLogin());
  EXPECT_EQ(dialogs, 0);

  // The code the phone got.
  card->codeEdit()->clear();
  QTest::keyClicks(card->codeEdit(), sim->sms().lastCode(kMobile));
  card->submitSmsCode();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs == 1; }));
  EXPECT_EQ(book->user(kMobile), nullptr);
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
  // The bus delivers on a later turn of the event loop than the dialog shows.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return unsubscribed > 0; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(unsubscribed, 1);
  EXPECT_EQ(sim->requests(QStringLiteral("/user/logoff")).size(), 2);
  navigatorWidget.finishTransitions();
  qorvi::test::drainEvents();
  EXPECT_EQ(navigatorWidget.routes().size(), 1u) << "back to the window's first page";
}

}  // namespace
}  // namespace qorvi::module::user_account
