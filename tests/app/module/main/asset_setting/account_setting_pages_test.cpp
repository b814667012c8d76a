// The settings window's screens drawn in both themes in this process: the
// page for a signed-in and a signed-out account (card gradient and badge, the
// six rows, the switch and the chosen login validity), nothing without an
// account; the password page's rule and error line; the alias dialog's
// limits; an unbinding for an account logged out meanwhile.
#include "app/module/main/pages/asset/setting/account_setting_card.h"
#include "app/module/main/pages/asset/setting/account_setting_page.h"
#include "app/module/main/pages/asset/setting/account_setting_view_model.h"
#include "app/module/main/pages/asset/setting/change_password_page.h"
#include "app/module/main/pages/asset/setting/change_password_view_model.h"
#include "app/module/main/pages/asset/setting/edit_alias_page.h"
#include "app_theme/account_tile_style.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/select/select.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

bool closeTo(QColor a, QColor b, int tolerance = 10) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

AccountPtr account(bool login, int expire = 120, bool biology2FA = false) {
  auto a = std::make_shared<Account>();
  a->accountNo = QStringLiteral("63000009");
  a->accountAlias = QStringLiteral("主账户");
  a->accountType = QStringLiteral("1");
  a->expireConfig = expire;
  a->biology2FA = biology2FA;
  if (login) a->updateSession(qorvi::test::now(), QStringLiteral("session-9"));
  return a;
}

void useAccount(AccountPtr a) {
  AccountManager& accounts = AccountManager::shared();
  accounts.updateAccountList(a ? QList<AccountPtr>{a} : QList<AccountPtr>{});
  accounts.updateCurrentAccount(a);
  test::drainEvents();
}

class AccountSettingPages : public ::testing::Test {
protected:
  void SetUp() override { l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN()); }
  void TearDown() override {
    useAccount(nullptr);
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
};

TEST_F(AccountSettingPages, PageShowsTheCurrentAccountInBothThemes) {
  for (const theme::ThemeType* type : themes) {
    for (const bool login : {true, false}) {
      SCOPED_TRACE(type->name().toStdString() + (login ? " signed in" : " signed out"));
      theme::AppTheme::instance().setThemeType(*type);
      useAccount(account(login, 120, login));
      AccountSettingViewModel vm;
      AccountSettingPage page(&vm);
      page.resize(375, 725);
      page.show();
      test::drainEvents();
      ASSERT_TRUE(page.content()->isVisible());
      const QImage image = page.grab().toImage();
      AccountSettingCard* card = page.card();
      const QColor left = image.pixelColor(card->mapTo(&page, QPoint(3, card->height() - 10)));
      const theme::AccountTileStyle expected = theme::AccountTileStyle::background(&page, 0, login);
      EXPECT_TRUE(closeTo(left, expected.start)) << left.name().toStdString();
      EXPECT_EQ(card->badgeText(), login ? QStringLiteral("已登录") : QStringLiteral("未登录"));
      const QStringList texts = test::textsOf(test::paintedTextsOfTree(&page));
      for (const char* row : {"个人资料", "账户别名", "交易二次确认", "解绑", "登入有效期", "修改密码", "退出登录"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(row))) << row << " in " << texts.join('|').toStdString();
      }
      EXPECT_EQ(page.rows().size(), 6);
      EXPECT_EQ(page.biology2FASwitch()->value(), login);
      // 120 is none of the choices and still shows as chosen.
      EXPECT_EQ(page.expireSelect()->selectedItem().label, QStringLiteral("120分钟"));
      EXPECT_EQ(card->numberText(), QStringLiteral("63000009"));
      EXPECT_EQ(card->aliasText(), QStringLiteral("主账户"));
    }
  }
}

TEST_F(AccountSettingPages, NoAccountShowsNothingAndNoAliasShowsTheType) {
  useAccount(nullptr);
  AccountSettingViewModel vm;
  AccountSettingPage page(&vm);
  page.resize(375, 725);
  page.show();
  test::drainEvents();
  EXPECT_FALSE(page.content()->isVisible());

  AccountPtr plain = account(true);
  plain->accountAlias.clear();
  useAccount(plain);
  EXPECT_TRUE(page.content()->isVisible());
  EXPECT_EQ(page.card()->aliasText(), QStringLiteral("现金账户"));
}

TEST_F(AccountSettingPages, SignedOutRowsOnlyToastAndChangeNothing) {
  useAccount(account(false));
  AccountSettingViewModel vm;
  AccountSettingPage page(&vm);
  page.show();
  test::drainEvents();
  vm.changePassword(&page);
  test::drainEvents();
  const auto& shown = ui::LoadingController::instance().content();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->status.value_or(QString()), QStringLiteral("您还未登录"));
  ui::LoadingController::instance().dismiss();
}

TEST_F(AccountSettingPages, UnbindingForAnAccountLoggedOutMeanwhileSendsNothing) {
  AccountPtr a = account(false);
  a->accountAlias = QStringLiteral("别名");
  useAccount(a);
  AccountSettingViewModel vm;
  QWidget context;
  // False before any call to the main window: the card stays open.
  EXPECT_FALSE(async::blockingWait(vm.submitUnbindCode(&context, QStringLiteral("246810"), 7)));
  const auto& shown = ui::LoadingController::instance().content();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->status.value_or(QString()), QStringLiteral(" 交易账户别名 ") + l10n::L10nHelper::l10n().accountFind_tips_offline());
  ui::LoadingController::instance().dismiss();
}

struct PasswordCase {
  const char* name;
  QString oldPassword;
  QString newPassword;
  QString confirm;
  bool disabled;
  QString error;  // with no server message
};

TEST(ChangePasswordRules, ButtonAndErrorLine) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  const QString same = texts.password_rowItemHint4();
  const QString rule = texts.password_rowItemHint2();
  const QString equalOld = texts.password_tips_new_password();
  const PasswordCase cases[] = {
      {"all empty", "", "", "", true, ""},
      {"new typed before the confirmation", "Old12345", "Abc12345", "", true, same},
      {"eight with digit, lower and upper", "Old12345", "Abc12345", "Abc12345", false, ""},
      {"seven is too short", "Old12345", "Abc1234", "Abc1234", true, rule},
      {"no upper-case letter", "Old12345", "abc12345", "abc12345", true, rule},
      {"no digit", "Old12345", "Abcdefgh", "Abcdefgh", true, rule},
      {"equal to the old one", "Abc12345", "Abc12345", "Abc12345", true, equalOld},
      {"confirmation differs", "Old12345", "Abc12345", "Abc12346", true, same},
      {"no old password", "", "Abc12345", "Abc12345", true, ""},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChangePasswordViewModel vm(QStringLiteral("63000009"));
    vm.setOldPassword(c.oldPassword);
    vm.setNewPassword(c.newPassword);
    vm.setConfirmPassword(c.confirm);
    EXPECT_EQ(vm.buttonDisabled(), c.disabled);
    EXPECT_EQ(vm.errorInfo(texts), c.error);
  }
}

TEST_F(AccountSettingPages, PasswordPageTakesLettersAndDigitsUpToFifteen) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    ChangePasswordViewModel vm(QStringLiteral("63000009"));
    ChangePasswordPage page(&vm, {});
    page.resize(375, 697);
    page.show();
    test::drainEvents();
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(&page));
    for (const char* text : {"修改交易密码", "原密码", "新交易密码", "确认新交易密码", "确认修改"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join('|').toStdString();
    }
    for (const char* key : {"trade_reset_old_pwd", "trade_reset_new_pwd", "trade_reset_new_pwd_confirm",
                            "trade_reset_pwd_submit"}) {
      EXPECT_NE(page.findChild<QWidget*>(QString::fromLatin1(key)), nullptr) << key;
    }
    QTest::keyClicks(page.newInput()->controller(), QStringLiteral("Abc1234567890123"));
    EXPECT_EQ(vm.newPassword(), QStringLiteral("Abc123456789012")) << "a 16th character is refused";
    QTest::keyClicks(page.oldInput()->controller(), QStringLiteral("a-b"));
    EXPECT_EQ(vm.oldPassword(), QStringLiteral("ab"));
    test::drainEvents();
    EXPECT_EQ(page.errorText(), l10n::L10nHelper::l10n().password_rowItemHint4());
  }
}

TEST_F(AccountSettingPages, AliasDialogRefusesBlanksAndStopsAtEight) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    QStringList confirmed;
    EditAliasPage page(QStringLiteral("63000009"), QStringLiteral("旧名"),
                       [&](const QString& text) { confirmed << text; });
    page.resize(336, 44);
    page.show();
    test::drainEvents();
    EXPECT_EQ(page.input()->text(), QStringLiteral("旧名"));
    for (const QString& blank : {QString(), QStringLiteral("        ")}) {
      page.input()->setText(blank);
      page.confirm();
      const auto& shown = ui::LoadingController::instance().content();
      ASSERT_TRUE(shown.has_value());
      EXPECT_EQ(shown->status.value_or(QString()), QStringLiteral("别名不能为纯空格"));
      ui::LoadingController::instance().dismiss();
    }
    EXPECT_TRUE(confirmed.isEmpty());
    page.input()->clear();
    QTest::keyClicks(page.input(), QStringLiteral("123456789"));
    EXPECT_EQ(page.input()->text(), QStringLiteral("12345678"));
    page.input()->setText(QStringLiteral(" a "));
    page.confirm();
    EXPECT_EQ(confirmed, QStringList{QStringLiteral(" a ")}) << "sent with its blanks";
  }
}

}  // namespace
}  // namespace qorvi::module::main
