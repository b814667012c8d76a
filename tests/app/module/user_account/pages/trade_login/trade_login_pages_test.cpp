// The trade sign-in pages without a broker: the password rule and the
// new-password form's lines, the input filters, the Caps Lock warning against
// show/hide, the keys of the agreement and the button, and every page drawn
// in both themes.
#include "../../../utils/user_account/fixed_keylamp.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/user_account/pages/trade_login/trade_login_pages.h"
#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/focus/focus_border_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

using trade_login::MainButton;

providers::AccountPtr accountNo(const QString& no) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = no;
  return a;
}

bool closeTo(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A shown dialog body of the default size.
struct Shown {
  explicit Shown(std::optional<TradeLoginState> state, providers::AccountPtr account = nullptr)
      : container(std::move(account), state) {
    container.resize(344, 300);
    container.show();
    QApplication::setActiveWindow(&container);
    qorvi::test::drainEvents();
  }
  TradeLoginViewModel& vm() { return container.viewModel(); }
  template <class P>
  P* page() {
    return qobject_cast<P*>(container.page()->current());
  }
  TradeLoginContainer container;
};

TEST(TradeLoginRules, ThePasswordRule) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"Abc1234", false},          {"Abc12345", true},  {"Abcdefgh1234567", true},
                        {"Abcdefgh12345678", false}, {"abc12345", false}, {"ABC12345", false},
                        {"Abcdefgh", false},         {"Ab1!@#$%", true},  {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TradeLoginViewModel::isPasswordValid(QString::fromUtf8(c.text)), c.valid);
  }
}

TEST(TradeLoginRules, TheNewPasswordFormsLineAndSubmit) {
  TradeLoginViewModel vm(accountNo(QStringLiteral("10000001")), TradeLoginState::resetPasswordPrompt);
  vm.setPassword(QStringLiteral("Old12345"));
  struct Step {
    const char* newPassword;
    const char* confirm;
    const char* error;
    bool valid;
  };
  const Step steps[] = {
      {"Abc12345", "", "", false},
      {"abc", "", "请输入8~15位数字及大小写字母组合密码", false},
      {"Abc12345", "Abc1234", "请输入相同的密码", false},
      {"Old12345", "Old12345", "新密码不可与原密码相同", false},
      {"abcdefgh", "abcdefgh", "请输入8~15位数字及大小写字母组合密码", false},
      {"Abc12345", "Abc12345", "", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.newPassword) + "/" + s.confirm);
    vm.setResetPasswordConfirm(QString::fromUtf8(s.confirm));
    vm.setResetPassword(QString::fromUtf8(s.newPassword));
    EXPECT_EQ(vm.errorText(), QString::fromUtf8(s.error));
    EXPECT_EQ(vm.resetPasswordValid(), s.valid);
  }
  // Typing the confirmation first, then a new password equal to the old one.
  TradeLoginViewModel again(accountNo(QStringLiteral("10000001")), TradeLoginState::resetPasswordPrompt);
  again.setPassword(QStringLiteral("Old12345"));
  again.setResetPasswordConfirm(QStringLiteral("Old12345"));
  again.setResetPassword(QStringLiteral("Old12345"));
  EXPECT_EQ(again.errorText(), QStringLiteral("新密码不可与原密码相同"));
  EXPECT_FALSE(again.resetPasswordValid());
}

TEST(TradeLoginRules, TheAgreementIsNeededOnTheAccountPageOnly) {
  TradeLoginViewModel login(accountNo(QStringLiteral("10000001")), std::nullopt);
  EXPECT_EQ(login.state(), TradeLoginState::accountLogin);
  login.setPassword(QStringLiteral("x"));
  EXPECT_FALSE(login.loginEnabled());
  login.toggleAgreement();
  EXPECT_TRUE(login.loginEnabled());
  TradeLoginViewModel check(accountNo(QStringLiteral("10000001")), TradeLoginState::trade2FA);
  check.setPassword(QStringLiteral("x"));
  EXPECT_TRUE(check.loginEnabled());
  TradeLoginViewModel none(nullptr, std::nullopt);
  EXPECT_EQ(none.state(), TradeLoginState::noAccount);
  EXPECT_TRUE(none.accountEditable());
  TradeLoginViewModel blank(accountNo(QString()), std::nullopt);
  EXPECT_TRUE(blank.accountEditable());
}

TEST(TradeLoginFilters, EachFieldKeepsWhatItsRuleAllows) {
  struct Case {
    const char* name;
    TradeLoginState state;
    int field;  // 0 account, 1 password, 2 2FA account, 3 SMS code
    QString typed;
    QString kept;
  };
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  const Case cases[] = {
      {"account keeps digits", TradeLoginState::accountLogin, 0, QStringLiteral("12ab 34-5"), QStringLiteral("12345")},
      {"password drops ideographs and emoji", TradeLoginState::accountLogin, 1,
       QStringLiteral("pw中文") + emoji + QStringLiteral("-9!"), QStringLiteral("pw-9!")},
      {"password keeps full-width forms", TradeLoginState::accountLogin, 1, QStringLiteral("ａb1"), QStringLiteral("ａb1")},
      {"2FA account keeps letters", TradeLoginState::trade2FA, 2, QStringLiteral("ab12 -"), QStringLiteral("ab12")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown(c.state, accountNo(QString()));
    QLineEdit* edit = nullptr;
    if (c.field == 0) edit = shown.page<AccountPasswordPage>()->accountEdit();
    if (c.field == 1) edit = shown.page<AccountPasswordPage>()->passwordEdit();
    if (c.field == 2) edit = shown.page<Trade2FAPage>()->accountEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // A paste arrives as one edit.
    QApplication::clipboard()->setText(c.typed);
    edit->paste();
    EXPECT_EQ(edit->text(), c.kept);
    EXPECT_EQ(c.field == 1 ? shown.vm().password() : shown.vm().accountNo(), c.kept);
  }
}

TEST(TradeLoginFilters, TheSmsCodeTakesSixDigitsOnly) {
  TradeLoginViewModel vm(accountNo(QStringLiteral("10000001")), TradeLoginState::smsCode);
  SmsCodePage page(vm);
  page.resize(344, 264);
  page.show();
  page.codeEdit()->setFocus();
  QTest::keyClicks(page.codeEdit(), QStringLiteral("12a3456789"));
  EXPECT_EQ(page.codeEdit()->text(), QStringLiteral("123456"));
  EXPECT_EQ(vm.smsCaptcha(), QStringLiteral("123456"));
  // Enabled even with an empty code.
  page.codeEdit()->clear();
  EXPECT_TRUE(page.submitButton()->enabledState());
}

class TradeLoginKeys : public testing::Test {
protected:
  void SetUp() override { lamp = module::test::FixedKeylamp::install(); }
  void TearDown() override { keylamp::KeylampPlatform::setInstance(nullptr); }
  module::test::FixedKeylamp* lamp = nullptr;
};

TEST_F(TradeLoginKeys, TheCapsWarningShowsOnlyWhileThePasswordIsMasked) {
  lamp->on = true;
  Shown shown(TradeLoginState::accountLogin, accountNo(QStringLiteral("10000001")));
  auto* page = shown.page<AccountPasswordPage>();
  // The account is given: the password has the first focus, and the refresh asked the lamp.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown.vm().capsLockOn(); }));
  EXPECT_FALSE(page->eye()->isVisible()) << "no eye before something was typed";
  QTest::keyClicks(page->passwordEdit(), QStringLiteral("p"));
  qorvi::test::drainEvents();
  ASSERT_TRUE(page->capsLockMark()->isVisible());
  ASSERT_TRUE(page->eye()->isVisible());
  const int input = page->passwordEdit()->mapTo(&shown.container, QPoint()).x();
  const int mark = page->capsLockMark()->mapTo(&shown.container, QPoint()).x();
  const int eye = page->eye()->mapTo(&shown.container, QPoint()).x();
  EXPECT_LT(input, mark);
  EXPECT_LT(mark, eye);
  shown.vm().togglePasswordVisible();
  qorvi::test::drainEvents();
  EXPECT_FALSE(shown.vm().capsLockOn());
  EXPECT_FALSE(page->capsLockMark()->isVisible());
  EXPECT_EQ(page->passwordEdit()->echoMode(), QLineEdit::Normal);
  // A Caps Lock press while shown keeps it off.
  shown.vm().onKeyEvent({TradeLoginViewModel::kCapsLockLogicalKey, 0});
  qorvi::test::drainEvents();
  EXPECT_FALSE(shown.vm().capsLockOn());
}

TEST_F(TradeLoginKeys, EnterTicksTheAgreementAndADisabledButtonIgnoresIt) {
  Shown shown(TradeLoginState::accountLogin, accountNo(QStringLiteral("10000001")));
  auto* page = shown.page<AccountPasswordPage>();
  page->agreement()->setFocus();
  ASSERT_TRUE(page->agreement()->hasFocus());
  QTest::keyClick(page->agreement(), Qt::Key_Return);
  EXPECT_TRUE(shown.vm().agreementChecked());
  QTest::keyClick(page->agreement(), Qt::Key_Down);
  EXPECT_TRUE(page->agreement()->hasFocus()) << "arrows stop at the row";
  QTest::keyClick(page->agreement(), Qt::Key_Return);
  EXPECT_FALSE(shown.vm().agreementChecked());
  // No password: the button is disabled and Enter on it starts nothing.
  page->loginButton()->setFocus();
  QTest::keyClick(page->loginButton(), Qt::Key_Return);
  EXPECT_FALSE(shown.vm().loggingIn());
  // Tab order: account is disabled here, so password, agreement, button.
  page->passwordEdit()->setFocus();
  QTest::keyClick(page->passwordEdit(), Qt::Key_Tab);
  EXPECT_TRUE(page->agreement()->hasFocus());
  QTest::keyClick(page->agreement(), Qt::Key_Tab);
  EXPECT_TRUE(page->loginButton()->hasFocus());
}

TEST(TradeLoginRender, EveryPageInBothThemes) {
  const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};
  const TradeLoginState states[] = {TradeLoginState::noAccount,
                                    TradeLoginState::accountLogin,
                                    TradeLoginState::smsCode,
                                    TradeLoginState::beforeResetPasswordPrompt,
                                    TradeLoginState::resetPasswordPrompt,
                                    TradeLoginState::afterResetPasswordPrompt,
                                    TradeLoginState::trade2FA};
  for (const theme::ThemeType* type : themes) {
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::TradeLoginStyle s = theme::tradeLoginStyles(t).tradeLogin;
    for (TradeLoginState state : states) {
      SCOPED_TRACE(type->name().toStdString() + " " + std::string(utils::enumName(state)));
      Shown shown(state, accountNo(QStringLiteral("10000001")));
      const QImage image = shown.container.grab().toImage();
      ASSERT_FALSE(image.isNull());
      // The 36-px header in its colour, with the step's title.
      EXPECT_EQ(shown.container.page()->header()->height(), 36);
      EXPECT_TRUE(closeTo(image.pixelColor(3, 3), s.headerBg)) << image.pixelColor(3, 3).name().toStdString();
      EXPECT_FALSE(shown.container.page()->title().isEmpty());
      // The main button: primary when it can be pressed, the disabled colour otherwise.
      if (auto* button = shown.container.findChild<MainButton*>()) {
        const QPoint centre = button->mapTo(&shown.container, QPoint(6, button->height() / 2));
        EXPECT_TRUE(closeTo(image.pixelColor(centre), button->backgroundNow()))
            << image.pixelColor(centre).name().toStdString();
        EXPECT_EQ(button->height(), 40);
      }
      // Everything fits inside the dialog's 300 px.
      for (QWidget* child : shown.container.page()->current()->findChildren<QWidget*>()) {
        if (!child->isVisible()) continue;
        const QRect r(child->mapTo(&shown.container, QPoint()), child->size());
        EXPECT_LE(r.bottom(), 300) << child->metaObject()->className();
      }
    }
  }
}

}  // namespace
}  // namespace qorvi::module::user_account
