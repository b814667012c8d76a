// The dialogs after a trade login and the retrieval pages drawn in both
// themes: the declaration with its confirm button off until ticked, the
// consent page in its three languages, the notices, and the retrieval pages
// with their titles, fields and buttons.
#include "app/module/user_account/pages/bcan/bcan_page.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_page.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/widgets/button/primary_button.h"
#include "app/module/user_account/pages/retrieve_account/account_otp.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"
#include "app/module/user_account/pages/trade_login/mainland_investor_declaration.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/account_check_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

bool closeTo(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

// The colour just inside the left edge of a button, in `page`'s image.
QColor buttonFill(QWidget* page, QWidget* button) {
  const QImage image = page->grab().toImage();
  return image.pixelColor(button->mapTo(page, QPoint(6, button->height() / 2)));
}

QStringList treeTexts(QWidget* root) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(root)); }

class CheckPagesRender : public ::testing::Test {
protected:
  void SetUp() override { l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN()); }
  void TearDown() override {
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
};

TEST_F(CheckPagesRender, DeclarationConfirmTurnsPrimaryOnceTicked) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::CheckButtonStyle& st = theme::accountCheckStyles(t).checkButton;
    MainlandInvestorDeclarationDialog page;
    page.resize(720, 437);
    page.show();
    qorvi::test::drainEvents();
    CheckButton* confirm = page.buttons()->confirmButton();
    EXPECT_TRUE(closeTo(buttonFill(&page, confirm), st.disabledBg)) << buttonFill(&page, confirm).name().toStdString();
    const QStringList texts = treeTexts(&page);
    EXPECT_TRUE(texts.contains(QStringLiteral("内地投资者声明"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("退出")));
    page.agreement()->row()->toggle();
    qorvi::test::drainEvents();
    EXPECT_TRUE(closeTo(buttonFill(&page, confirm), st.primaryBg)) << buttonFill(&page, confirm).name().toStdString();
    // Everything fits: the buttons end inside the dialog.
    EXPECT_LE(confirm->mapTo(&page, QPoint(0, confirm->height())).y(), 437);

    AcceptSuccessDialog success;
    success.resize(400, 268);
    success.show();
    qorvi::test::drainEvents();
    EXPECT_TRUE(treeTexts(&success).contains(QStringLiteral("提交成功")));
  }
}

TEST_F(CheckPagesRender, ConsentPageInItsThreeLanguages) {
  struct Case {
    l10n::AppLocale locale;
    const char* marker;
  };
  const Case cases[] = {{l10n::AppLocale::zhCN(), "宏川证券（香港）有限公司"},
                        {l10n::AppLocale::zhHK(), "宏川證券（香港）有限公司"},
                        {l10n::AppLocale::enUS(), "Torvane Securities (HK) Co., Limited"}};
  for (const theme::ThemeType* type : themes) {
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::AccountCheckStyles& st = theme::accountCheckStyles(t);
    for (const Case& c : cases) {
      SCOPED_TRACE(type->name().toStdString() + " " + c.locale.countryCode.toStdString());
      l10n::L10nProvider::shared().setLocale(c.locale);
      BcanContainer container;
      container.resize(720, 600);
      container.show();
      qorvi::test::drainEvents();
      BcanPage* page = container.page();
      EXPECT_TRUE(page->statement()->toPlainText().contains(QString::fromUtf8(c.marker)));
      // The statement has its rich text: bold runs and several paragraphs.
      EXPECT_TRUE(page->statement()->toHtml().contains(QStringLiteral("font-weight")));
      EXPECT_GT(page->statement()->document()->blockCount(), 8);
      EXPECT_GT(page->statement()->height(), 200);
      EXPECT_TRUE(closeTo(buttonFill(page, page->confirmButton()), st.checkButton.disabledBg));
      container.model().toggle();
      qorvi::test::drainEvents();
      EXPECT_TRUE(closeTo(buttonFill(page, page->confirmButton()), st.checkButton.primaryBg));
      EXPECT_LE(page->confirmButton()->mapTo(page, QPoint(0, page->confirmButton()->height())).y(), 600);
    }
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    BcanAgreePage notice;
    notice.resize(400, 288);
    notice.show();
    qorvi::test::drainEvents();
    EXPECT_TRUE(treeTexts(&notice).contains(QStringLiteral("已提交授权"))) << treeTexts(&notice).join('|').toStdString();
  }
}

TEST_F(CheckPagesRender, RetrievalPagesShowTheirFieldsAndButtons) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    RetrieveAccount account;
    account.resize(418, 787);
    account.show();
    qorvi::test::drainEvents();
    QStringList texts = treeTexts(&account);
    EXPECT_TRUE(texts.contains(QStringLiteral("找回证券账户号码"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("+86")));

    RetrieveAccountPassword password(QStringLiteral("80000001"));
    password.resize(418, 787);
    password.show();
    qorvi::test::drainEvents();
    texts = treeTexts(&password);
    EXPECT_TRUE(texts.contains(QStringLiteral("找回交易密码"))) << texts.join('|').toStdString();
    // The confirm buttons are 44 px high and take the page's width.
    const int side = theme::accountCheckStyles(theme::AppTheme::instance()).retrievalPage.sidePadding;
    for (QWidget* button : {static_cast<QWidget*>(account.confirmButton()), static_cast<QWidget*>(password.confirmButton())}) {
      EXPECT_EQ(button->height(), 44);
      EXPECT_EQ(button->width(), 418 - 2 * side) << button->objectName().toStdString();
    }

    RetrievePassword reset({.accountNum = QStringLiteral("80000001"), .phone = QStringLiteral("86-13800138000")});
    reset.resize(418, 787);
    reset.show();
    qorvi::test::drainEvents();
    EXPECT_TRUE(treeTexts(&reset).contains(QStringLiteral("重置新的交易密码")));
    EXPECT_EQ(reset.resetButton()->height(), 44);
    EXPECT_EQ(reset.resetButton()->width(), 418 - 2 * side);

    AccountOTP otp({.title = QStringLiteral("找回交易密码"), .phone = QStringLiteral("13800138000"),
                    .nationCode = QStringLiteral("+86"), .smsCaptchaId = 5});
    otp.resize(418, 787);
    otp.show();
    qorvi::test::drainEvents();
    texts = treeTexts(&otp);
    // The count and its text are painted as two runs.
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("60秒后重发"))) << texts.join('|').toStdString();

    AccountSuccess success(QStringLiteral("13800138000"), QStringLiteral("+86"));
    success.resize(418, 787);
    success.show();
    qorvi::test::drainEvents();
    EXPECT_TRUE(treeTexts(&success).contains(QStringLiteral("找回成功")));
  }
}

TEST_F(CheckPagesRender, TheNewPasswordPagesAndTheirErrorLines) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    // The first-login change: the title, the notice, the button off until both match.
    FirstLoginResetPasswordPage first({.oldPwd = QStringLiteral("Old12345")});
    first.resize(418, 787);
    first.show();
    qorvi::test::drainEvents();
    QStringList texts = treeTexts(&first);
    EXPECT_TRUE(texts.contains(QStringLiteral("修改交易密码"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("确认修改")));
    EXPECT_TRUE(first.submitButton()->options().disabled);
    QTest::keyClicks(first.confirmInput()->controller(), QStringLiteral("Abc12346"));
    QTest::keyClicks(first.newPasswordInput()->controller(), QStringLiteral("Abc12345"));
    qorvi::test::drainEvents();
    EXPECT_TRUE(treeTexts(&first).contains(QStringLiteral("请输入相同的密码"))) << treeTexts(&first).join('|').toStdString();

    // The identity step's account line opens for a number that is not 8 digits.
    RetrieveAccountPassword identity;
    identity.resize(418, 787);
    identity.show();
    qorvi::test::drainEvents();
    QTest::keyClicks(identity.accountInput()->controller(), QStringLiteral("1234567"));
    identity.judgeAccountChange();
    QTest::qWait(300);
    EXPECT_TRUE(identity.accountFormatError());
    EXPECT_GT(identity.errorLine()->height(), 0);
    // Texts with figures are painted in runs.
    EXPECT_TRUE(treeTexts(&identity).join(QString()).contains(l10n::L10nHelper::l10n().input_right_account_number()))
        << treeTexts(&identity).join('|').toStdString();

    // The new password: the rule's line for a short one once the field is left.
    RetrievePassword reset({.accountNum = QStringLiteral("80000001"), .phone = QStringLiteral("86-13800138000")});
    reset.resize(418, 787);
    reset.show();
    qorvi::test::drainEvents();
    QTest::keyClicks(reset.newInput()->controller(), QStringLiteral("Ab1"));
    reset.newPasswordLeft();
    qorvi::test::drainEvents();
    EXPECT_TRUE(treeTexts(&reset).join(QString()).contains(l10n::L10nHelper::l10n().password_rowItemHint2()))
        << treeTexts(&reset).join('|').toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::user_account
