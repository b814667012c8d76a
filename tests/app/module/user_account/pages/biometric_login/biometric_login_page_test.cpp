// The biometric trade login page in a window with a navigator, on a scripted
// biometric check: the account line (type, alias or number), the face and
// fingerprint pictures and texts, locked texts, the prompt at once, a passed
// check handed to `onVerify` (its yes closes the page with true, its no keeps
// it), the trade-password link closing it without `onVerify`; both themes.
#include "app/module/user_account/pages/biometric_login/biometric_login_page.h"
#include "app/module/user_account/pages/biometric_login/biometric_widget.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "biometric_auth/biometric_auth.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

using providers::Account;
using providers::AccountManager;

class ScriptedCheck final : public biometric::BiometricAuthPlatform {
public:
  QCoro::Task<int> canCheckBiometrics() override { co_return *status; }
  QCoro::Task<int> getBiometryType() override { co_return *kind; }
  QCoro::Task<std::optional<biometric::AuthenticateResult>> authenticate(QString, QString) override {
    ++*prompts;
    co_return *answer;
  }
  std::shared_ptr<int> status = std::make_shared<int>(1);
  std::shared_ptr<int> kind = std::make_shared<int>(1);
  std::shared_ptr<int> prompts = std::make_shared<int>(0);
  std::shared_ptr<biometric::AuthenticateResult> answer = std::make_shared<biometric::AuthenticateResult>();
};

class BiometricLoginPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    auto check = std::make_unique<ScriptedCheck>();
    status = check->status;
    kind = check->kind;
    prompts = check->prompts;
    answer = check->answer;
    answer->isSuccess = true;
    answer->token = QStringLiteral("check-token");
    biometric::BiometricAuthPlatform::setInstance(std::move(check));
    AccountManager::shared().resetForTesting();
    auto cash = std::make_shared<Account>();
    cash->accountNo = QStringLiteral("80000001");
    cash->accountAlias = QStringLiteral("主账户");
    cash->accountType = QStringLiteral("1");
    auto margin = std::make_shared<Account>();
    margin->accountNo = QStringLiteral("80000004");
    margin->accountType = QStringLiteral("2");
    AccountManager::shared().updateAccountList({cash, margin});
    window.resize(420, 720);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}},
                                           [](QWidget* parent, const auto&) { return new QWidget(parent); }));
    window.show();
  }
  void TearDown() override {
    AccountManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }

  struct Opened {
    BiometricLoginPage* page = nullptr;
    std::shared_ptr<std::optional<QVariant>> result = std::make_shared<std::optional<QVariant>>();
  };
  static QCoro::Task<void> keepResult(QCoro::Task<QVariant> pushed, std::shared_ptr<std::optional<QVariant>> result) {
    *result = co_await std::move(pushed);
  }
  Opened open(const QString& accountNo, BiometricLoginPage::OnVerify onVerify) {
    Opened o;
    auto made = std::make_shared<BiometricLoginPage*>(nullptr);
    QCoro::Task<QVariant> pushed = nav->push(navigator::Route::page(
        {QStringLiteral("/biometric_login_page"), {}}, [made, accountNo, onVerify](QWidget* parent, const auto&) {
          *made = new BiometricLoginPage(accountNo, onVerify, parent);
          return *made;
        }));
    async::spawn(keepResult(std::move(pushed), o.result));
    test::waitUntil([&] { return *made && (*made)->isVisible(); });
    test::drainEvents();
    o.page = *made;
    return o;
  }
  static BiometricLoginPage::OnVerify answering(std::optional<bool> yes, QStringList* tokens) {
    return [yes, tokens](QString token) -> QCoro::Task<std::optional<bool>> {
      tokens->append(token);
      co_return yes;
    };
  }

  std::shared_ptr<int> status, kind, prompts;
  std::shared_ptr<biometric::AuthenticateResult> answer;
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
};

TEST_F(BiometricLoginPageTest, TheAccountLineNamesTheTypeAndTheAliasOrTheNumber) {
  struct Case {
    const char* number;
    const char* type;
    const char* label;
  };
  const Case cases[] = {
      {"80000001", "现金账户", "主账户"},
      {"80000004", "孖展账户", "80000004"},  // no alias: the number twice
      {"99999999", "证券账户", "99999999"},  // not in the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(BiometricLoginPage::accountTypeLabel(&window, QString::fromLatin1(c.number)), QString::fromUtf8(c.type));
    EXPECT_EQ(BiometricLoginPage::accountLabel(QString::fromLatin1(c.number)), QString::fromUtf8(c.label));
  }
}

TEST_F(BiometricLoginPageTest, TheKindPicksPictureAndTextsAndALockShowsTheLockedText) {
  struct Case {
    int kind, status;
    bool fails;
    const char* picture;
    const char* text;
  };
  const Case cases[] = {
      {2, 1, false, ":/assets/images/face.png", "点击进行人脸识别"},
      {1, 1, false, ":/assets/images/fingerprint.png", "点击进行指纹识别"},
      {0, 1, false, ":/assets/images/fingerprint.png", "点击进行指纹识别"},
      {2, 5, true, ":/assets/images/face.png", "人脸识别已锁定，点击解锁"},
      {1, 5, true, ":/assets/images/fingerprint.png", "指纹识别已锁定，点击解锁"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    *kind = c.kind;
    *status = c.status;
    answer->isSuccess = !c.fails;
    Biometric::setStatusForTesting(c.status);
    QStringList tokens;
    Opened o = open(QStringLiteral("80000001"), answering(false, &tokens));
    BiometricWidget* w = o.page->widget();
    ASSERT_TRUE(test::waitUntil([&] { return w->showText() == QString::fromUtf8(c.text); }))
        << w->showText().toStdString();
    EXPECT_EQ(w->picturePath(), QString::fromLatin1(c.picture));
    EXPECT_FALSE(QPixmap(w->picturePath()).isNull());
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(o.page));
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << texts.join('|').toStdString();
    (void)nav->pop();
    test::drainEvents();
  }
  Biometric::setStatusForTesting(std::nullopt);
}

TEST_F(BiometricLoginPageTest, APassedCheckGoesToOnVerifyWhoseYesClosesThePageWithTrue) {
  QStringList tokens;
  // The prompt opens with the page; a "no" keeps it.
  Opened rejected = open(QStringLiteral("80000001"), answering(std::nullopt, &tokens));
  ASSERT_TRUE(test::waitUntil([&] { return tokens.size() == 1; }));
  EXPECT_EQ(tokens.front(), QStringLiteral("check-token"));
  EXPECT_EQ(*prompts, 1);
  test::drainEvents();
  EXPECT_FALSE(rejected.result->has_value());
  EXPECT_TRUE(rejected.page->isVisible());
  // A tap on the picture prompts again; a check without a token sends "".
  answer->token.reset();
  BiometricWidget* w = rejected.page->widget();
  QTest::mouseClick(w, Qt::LeftButton, {}, w->pictureRect().center());
  ASSERT_TRUE(test::waitUntil([&] { return tokens.size() == 2; }));
  EXPECT_EQ(tokens.back(), QString());
  (void)nav->pop();
  test::drainEvents();

  tokens.clear();
  Opened accepted = open(QStringLiteral("80000001"), answering(true, &tokens));
  ASSERT_TRUE(test::waitUntil([&] { return accepted.result->has_value(); }));
  EXPECT_EQ(**accepted.result, QVariant(true));
}

TEST_F(BiometricLoginPageTest, TheTradePasswordLinkClosesWithoutOnVerify) {
  answer->isSuccess = false;  // the first prompt fails: the page waits
  QStringList tokens;
  Opened o = open(QStringLiteral("80000004"), answering(true, &tokens));
  BiometricWidget* w = o.page->widget();
  QTest::mouseClick(w, Qt::LeftButton, {}, w->linkRect().center());
  ASSERT_TRUE(test::waitUntil([&] { return o.result->has_value(); }));
  EXPECT_FALSE((*o.result)->isValid()) << "no result";
  EXPECT_TRUE(tokens.isEmpty());
}

TEST_F(BiometricLoginPageTest, ThePageDrawsInBothThemes) {
  answer->isSuccess = false;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    QStringList tokens;
    Opened o = open(QStringLiteral("80000001"), answering(true, &tokens));
    test::drainEvents();
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(o.page));
    for (const char* text : {"交易登录", "现金账户", "80000001", "点击进行指纹识别", "交易密码登录"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join('|').toStdString();
    }
    // The picture in the accent colour.
    BiometricWidget* w = o.page->widget();
    const QImage image = w->grab().toImage();
    const QColor accent = theme::AppTheme::instance().color().primary;
    int closest = 1000;
    const QRect picture = w->pictureRect();
    for (int y = picture.top(); y <= picture.bottom(); y += 2) {
      for (int x = picture.left(); x <= picture.right(); x += 2) {
        const QColor c = image.pixelColor(x, y);
        closest = std::min(closest, std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) +
                                        std::abs(c.blue() - accent.blue()));
      }
    }
    EXPECT_LT(closest, 30);
    (void)nav->pop();
    test::drainEvents();
  }
}

}  // namespace
}  // namespace qorvi::module::user_account
