// The account sheets and confirmations against the simulated broker, with a
// signed-in user and three bound accounts: switching, the unbind sheet's
// refusal of a signed-out account, the unbinding with its captcha, SMS code
// and code card, the unbinding without a user session, and the local log-out.
#include "../../../providers/session_test_support.h"
#include "../home_window_fixture.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/captcha/captcha_view_model.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/show.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "async/blocking_wait.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QTest>

namespace qorvi::module {
namespace {

using providers::AccountManager;
using providers::AccountPtr;
using qorvi::test::waitUntil;

const QString kMobile = QStringLiteral("852-61234567");
const QString kA1 = QStringLiteral("10000001");
const QString kA2 = QStringLiteral("10000002");
const QString kA3 = QStringLiteral("10000003");

class AccountDialogsTest : public test::HomeWindowFixture {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u1"), 1001, {kA1, kA2, kA3});
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(waitUntil([] { return AccountManager::shared().accountList().size() == 3; }));
    AccountManager::hooks().invokeAction = [this](QString path, QVariantMap arguments) -> QCoro::Task<QVariant> {
      invoked.push_back({path, arguments});
      co_return QVariant();
    };
  }
  void TearDown() override {
    AccountManager::hooks().invokeAction = {};
    stores.reset();
    book.reset();
    HomeWindowFixture::TearDown();
  }

  static void signInForTrading(const QString& accountNo) {
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(accountNo, QStringLiteral("pw-") + accountNo))
                    .isSuccess());
  }
  [[nodiscard]] std::vector<ui::QORVSheetAction*> sheetRows() const {
    std::vector<ui::QORVSheetAction*> rows;
    for (ui::QORVSheetAction* a : window.findChildren<ui::QORVSheetAction*>()) {
      if (a->isVisible()) rows.push_back(a);
    }
    return rows;
  }
  static void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
  // Presses the confirming action of the asking dialog on top.
  bool confirmDialog() {
    ui::QORVDialogAction* ok = nullptr;
    if (!waitUntil([&] {
          for (auto* a : window.findChildren<ui::QORVDialogAction*>(QStringLiteral("accountDialogConfirm"))) {
            if (a->isVisible()) ok = a;
          }
          return ok != nullptr;
        })) {
      return false;
    }
    ok->button()->press();
    return true;
  }
  [[nodiscard]] int requestsTo(const QString& path) const { return sim->hits(path); }
  void passCaptcha() {
    Captcha* captcha = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      captcha = window.findChild<Captcha*>();
      return captcha != nullptr && !captcha->model()->captchaId().isEmpty() && !captcha->model()->isLoading();
    }));
    QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
    QTest::keyClick(captcha->codeField()->lineEdit(), Qt::Key_Return);
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> book;
  std::vector<std::pair<QString, QVariantMap>> invoked;
};

TEST_F(AccountDialogsTest, SwitchSheetSwitchesToSignedInAccountsAndSignsTheOthersIn) {
  signInForTrading(kA1);
  AccountManager& accounts = AccountManager::shared();
  // A second signed-in account, as another sign-in of this run left it.
  accounts.getAccount(kA2)->updateSession(qorvi::test::now().toLocalTime(), QStringLiteral("s2"));
  auto out = qorvi::test::start(showAccountSwitch(home));
  ASSERT_TRUE(waitUntil([&] { return sheetRows().size() == 3; }));
  ui::QORVSheetAction* current = nullptr;
  for (auto* row : sheetRows()) {
    if (row->text().contains(kA1)) current = row;
    EXPECT_EQ(row->isPrimary(), row->text().contains(kA1)) << row->text().toStdString();
  }
  ASSERT_NE(current, nullptr);
  tap(current);  // the current one: nothing
  QTest::qWait(50);
  EXPECT_FALSE(out->done);
  for (auto* row : sheetRows()) {
    if (row->text().contains(kA2)) tap(row);
  }
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_EQ(accounts.account()->accountNo, kA2);
  EXPECT_TRUE(statuses.contains(QStringLiteral("已切换至账号") + kA2)) << statuses.join('|').toStdString();
  EXPECT_TRUE(invoked.empty());

  out = qorvi::test::start(showAccountSwitch(home));
  ASSERT_TRUE(waitUntil([&] { return sheetRows().size() == 3; }));
  for (auto* row : sheetRows()) {
    if (row->text().contains(kA3)) tap(row);
  }
  ASSERT_TRUE(waitUntil([&] { return out->done && !invoked.empty(); }));
  EXPECT_EQ(invoked.front().first, AccountManager::kTradeLoginAction);
  EXPECT_EQ(invoked.front().second.value(QStringLiteral("account")).value<AccountPtr>()->accountNo, kA3);
}

TEST_F(AccountDialogsTest, UnbindSheetRefusesASignedOutAccountAndSaysSoWithoutAccounts) {
  auto out = qorvi::test::start(showUnbindSheet(home));
  ASSERT_TRUE(waitUntil([&] { return sheetRows().size() == 3; }));
  tap(sheetRows().front());
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_TRUE(statuses.contains(QStringLiteral(" 交易账户") + book->account(kA1)->alias + QStringLiteral("离线，请先登录")))
      << statuses.join('|').toStdString();
  EXPECT_EQ(window.findChild<ui::QORVDialog*>(), nullptr);

  AccountManager::shared().userLogout();
  statuses.clear();
  out = qorvi::test::start(showUnbindSheet(home));
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_EQ(statuses, QStringList{QStringLiteral("暂无绑定用户")});
}

TEST_F(AccountDialogsTest, UnbindRunsTheCaptchaAndTheCodeCardAndKeepsTheBrokersRefusalOnTheCard) {
  signInForTrading(kA1);
  AccountPtr a1 = AccountManager::shared().getAccount(kA1);
  auto out = qorvi::test::start(showUnbind(home, a1));
  ASSERT_TRUE(confirmDialog());
  passCaptcha();
  VerificationCodeInput* card = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (card = window.findChild<VerificationCodeInput*>()) && card->isVisible(); }));
  ASSERT_FALSE(sim->sms().outbox().isEmpty());
  EXPECT_EQ(sim->sms().outbox().back().eventCode, QStringLiteral("ACCOUNT.CAPTCHA.UNBIND"));
  EXPECT_EQ(card->captchaId(), sim->sms().outbox().back().smsCaptchaId);
  EXPECT_EQ(card->size(), QSize(344, 300));
  EXPECT_EQ(card->paintedTexts().mid(1, 2), (QStringList{QStringLiteral("交易验证"), QStringLiteral("已发送验证码至 612****7")}));

  QTest::keyClicks(card->codeEdit(), QStringLiteral("000000"));
  QTest::keyClick(card->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return card->errorText() == QStringLiteral("验证码错误"); }));
  EXPECT_TRUE(statuses.contains(QStringLiteral("账户解绑中...")));
  EXPECT_EQ(AccountManager::shared().accountList().size(), 3);

  card->codeEdit()->clear();
  QTest::keyClicks(card->codeEdit(), QString::fromLatin1(sim::UserBook::kSmsCode));
  QTest::keyClick(card->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_EQ(AccountManager::shared().getAccount(kA1), nullptr);
  EXPECT_EQ(AccountManager::shared().accountList().size(), 2);
  EXPECT_TRUE(statuses.contains(QStringLiteral("解绑成功")));
  EXPECT_EQ(requestsTo(QStringLiteral("/account/unbind/v1")), 2);
  ASSERT_TRUE(waitUntil([&] { return nav->routes().size() == 1; }));
}

TEST_F(AccountDialogsTest, UnbindWithoutAUserSessionForgetsTheAccountsAndSendsNothing) {
  AccountPtr a2 = AccountManager::shared().getAccount(kA2);
  providers::UserManager::shared().forgetSession();
  const auto before = sim->requests().size();
  auto out = qorvi::test::start(showUnbind(home, a2));
  ASSERT_TRUE(confirmDialog());
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_TRUE(AccountManager::shared().accountList().isEmpty());
  EXPECT_EQ(window.findChild<Captcha*>(), nullptr);
  EXPECT_EQ(requestsTo(QStringLiteral("/account/unbind/v1")), 0);
  EXPECT_EQ(sim->requests().size(), before);
}

TEST_F(AccountDialogsTest, LogoutSignsTheAccountOutHereAndSendsNothingToTheBroker) {
  signInForTrading(kA1);
  AccountPtr a1 = AccountManager::shared().getAccount(kA1);
  ASSERT_TRUE(a1->isLogin());
  const auto before = sim->requests().size();
  auto out = qorvi::test::start(showAccountLogout(home, a1));
  ASSERT_TRUE(confirmDialog());
  ASSERT_TRUE(waitUntil([&] { return out->done; }));
  EXPECT_FALSE(a1->isLogin());
  EXPECT_FALSE(AccountManager::shared().getAccount(kA1)->isLogin());
  EXPECT_FALSE(AccountManager::shared().isAccountLogin());
  EXPECT_TRUE(statuses.contains(QStringLiteral("退出成功")));
  EXPECT_EQ(sim->requests().size(), before);
}

}  // namespace
}  // namespace qorvi::module
