// The trade sign-in dialog against the simulated broker: a shown window with
// a navigator, a signed-in user with three accounts, the real request layer
// and AccountManager, and the real captcha and SMS steps.
#pragma once

#include "../../../../providers/session_test_support.h"
#include "../../../utils/home_window_fixture.h"
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/module/user_account/pages/trade_login/trade_login_action.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/user_account/pages/trade_login/trade_login_pages.h"
#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/captcha/captcha_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "async/blocking_wait.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"

#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <QTest>

namespace qorvi::module::user_account::test {

inline const QString kMobile = QStringLiteral("86-13800000001");
inline const QString kA1 = QStringLiteral("10000001");
inline const QString kA2 = QStringLiteral("10000002");
inline const QString kA3 = QStringLiteral("10000003");

class TradeLoginFixture : public module::test::HomeWindowFixture {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u1"), 1001, {kA1, kA2, kA3});
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    const auto result = async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1));
    ASSERT_TRUE(result.isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil([] { return providers::AccountManager::shared().accountList().size() == 3; }));
  }
  void TearDown() override {
    providers::AccountManager::hooks().showAfterAccountLoginDialog = {};
    providers::UserManager::setHooks({});
    stores.reset();
    book.reset();
    HomeWindowFixture::TearDown();
  }

  struct Opened {
    std::shared_ptr<qorvi::test::Outcome<QVariant>> outcome;
    TradeLoginContainer* container = nullptr;
    [[nodiscard]] TradeLoginViewModel& vm() const { return container->viewModel(); }
    template <class P>
    [[nodiscard]] P* page() const {
      return qobject_cast<P*>(container->page()->current());
    }
  };

  Opened open(QVariantMap arguments = {}) {
    Opened o;
    // Dialogs closed before may linger a moment: the new one is the one not seen yet.
    QList<QPointer<TradeLoginContainer>> before;
    for (TradeLoginContainer* c : window.findChildren<TradeLoginContainer*>()) before << c;
    o.outcome = qorvi::test::start(TradeLoginAction::show(home, arguments));
    qorvi::test::waitUntil([&] {
      for (TradeLoginContainer* c : window.findChildren<TradeLoginContainer*>()) {
        const bool seen = std::any_of(before.begin(), before.end(), [c](const auto& p) { return p == c; });
        if (!seen && c->isVisible()) o.container = c;
      }
      return o.container != nullptr;
    });
    return o;
  }
  static QVariantMap withAccount(const QString& accountNo) {
    auto a = providers::AccountManager::shared().getAccount(accountNo);
    return {{QStringLiteral("account"), QVariant::fromValue(a)}};
  }

  // Types the password, ticks the agreement and presses the button.
  static void signIn(const Opened& o, const QString& password) {
    auto* page = o.page<AccountPasswordPage>();
    ASSERT_NE(page, nullptr);
    page->passwordEdit()->setFocus();
    QTest::keyClicks(page->passwordEdit(), password);
    if (!o.vm().agreementChecked()) o.vm().toggleAgreement();
    ASSERT_TRUE(o.vm().loginEnabled());
    page->loginButton()->press();
  }

  [[nodiscard]] Captcha* openCaptcha() {
    Captcha* captcha = nullptr;
    const bool shown = qorvi::test::waitUntil([&] {
      captcha = window.findChild<Captcha*>();
      return captcha != nullptr && !captcha->model()->captchaId().isEmpty() && !captcha->model()->isLoading();
    });
    return shown ? captcha : nullptr;
  }
  // Passes the captcha; the SMS code then goes out.
  void passCaptcha() {
    Captcha* captcha = openCaptcha();
    ASSERT_NE(captcha, nullptr);
    captcha->codeField()->setText(QString());
    QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
    QTest::keyClick(captcha->codeField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return window.findChild<Captcha*>() == nullptr; }));
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> book;
};

}  // namespace qorvi::module::user_account::test
