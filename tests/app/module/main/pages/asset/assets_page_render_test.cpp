// The assets page drawn in both themes: with a signed-in account (figure
// cards, money blocks, the function grid), masked, with accounts but none
// signed in, and without accounts (the opening page). Pixel probes check
// the backgrounds, the tiles' circles and the opening page's slogan colour;
// painted texts check what each state shows.
#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/asset_card_actions.h"
#include "app/module/main/pages/asset/asset_function_page.h"
#include "app/module/main/pages/asset/assert_fund.h"
#include "app/module/main/pages/asset/mine_account_card.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/main/pages/asset/no_account_profile.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_page_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::AccountManager;

providers::AccountPtr renderAccount(const char* no, bool signedIn) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QString::fromLatin1(no);
  a->accountType = QStringLiteral("1");
  a->lastLoginTime = qorvi::test::now().toLocalTime();
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
  return a;
}

providers::SubAssets renderMoney(const char* code, double amount) {
  providers::SubAssets s;
  s.currency = QString::fromLatin1(code);
  s.ledgerBalance = amount;
  s.cashOnFlow = amount;
  s.cashOnHold = 0;
  return s;
}

bool near(QColor a, QColor b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

class AssetsPageRenderTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    AccountManager::shared().resetForTesting();
    providers::TradeManager::shared().resetForTesting();
  }
  void TearDown() override {
    AccountManager::shared().resetForTesting();
    providers::TradeManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static void signedInWithMoney() {
    const providers::AccountPtr a = renderAccount("80000001", true);
    AccountManager::shared().updateAccountList({a});
    AccountManager::shared().updateCurrentAccount(a);
    providers::TradeInfo info = providers::TradeInfo::newEmpty();
    info.mainAssets.purchasingPower = 286540.35;
    info.mainAssets.cashOnFlow = 274040.35;
    info.mainAssets.cashOnHold = 12500;
    info.secAssets.todayProfit = -1520.4;
    info.subAssetsList = {renderMoney("EUR", 3200.5), renderMoney("HKD", 286540.35), renderMoney("USD", 12380.12)};
    info.subAssetsInterstList = std::vector<providers::AssetInterest>{{-12.5, "HKD"}};
    providers::TradeManager::shared()._setTradeInfoByAccountNo(a->accountNo, core::CurrencyType::HKD, info);
    providers::TradeManager::shared().notifyListeners();
  }
};

TEST_P(AssetsPageRenderTest, WithASignedInAccountTheCardsTheMoneyAndTheGridAreDrawn) {
  signedInWithMoney();
  MineProfileViewModel model;
  MineProfile page(model);
  page.resize(1700, 900);
  page.show();
  test::drainEvents();
  const theme::AssetPageStyles st = theme::assetPageStyles(theme::AppTheme::instance());
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&page));
  // Text in two scripts is painted in runs: look in the joined runs.
  const QString all = texts.join(QString());
  for (const char* expected : {"我的账户", "资产详情", "等值总资产(HKD)", "286,540.35", "港币 HKD", "美元 USD",
                               "欧元 EUR", "-12.50", "快捷交易", "货币兑换", "账户设置"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
  }
  // Home currencies first, in arrival order: HKD before USD before EUR.
  EXPECT_LT(all.indexOf(QStringLiteral("港币")), all.indexOf(QStringLiteral("美元")));
  EXPECT_LT(all.indexOf(QStringLiteral("美元")), all.indexOf(QStringLiteral("欧元")));
  // The grid's circles in their colours.
  AssetFunctionPage* grid = page.accountProfile()->functions()->page();
  const QImage gridImage = grid->grab().toImage();
  const QRectF first = grid->cellRect(0);
  const QPoint circleEdge(int(first.center().x()), int(first.top() + (first.height() - 48 - 24) / 2 + 6));
  EXPECT_TRUE(near(gridImage.pixelColor(circleEdge), QColor::fromRgba(0xFFD2A257)))
      << gridImage.pixelColor(circleEdge).name().toStdString();
  // The money card lies on the card background.
  const QImage fundImage = page.accountCard()->grab().toImage();
  EXPECT_TRUE(near(fundImage.pixelColor(4, fundImage.height() - 4), st.page.cardBg));
  // The profile card's border.
  AccountProfileCard* card = page.accountProfile()->profileCard();
  const QImage cardImage = card->grab().toImage();
  EXPECT_TRUE(near(cardImage.pixelColor(cardImage.width() / 2, 0), st.profile.borderColor, 40));
}

TEST_P(AssetsPageRenderTest, MaskedCardsDrawStarsAndTheOpeningPageItsRedSlogan) {
  signedInWithMoney();
  {
    MineProfileViewModel model;
    MineProfile page(model);
    page.resize(1700, 900);
    page.show();
    page.accountCard()->actions()->eye()->toggle();
    page.accountProfile()->actions()->eye()->toggle();
    test::drainEvents();
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(&page));
    EXPECT_FALSE(texts.contains(QStringLiteral("286,540.35")));
    EXPECT_GE(texts.count(QStringLiteral("* * * *")), 8 + 6);
  }
  AccountManager::shared().resetForTesting();
  MineProfileViewModel model;
  MineProfile page(model);
  page.resize(1400, 900);
  page.show();
  test::drainEvents();
  NoAccountProfile* opening = page.noAccountProfile();
  ASSERT_NE(opening, nullptr);
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(opening));
  for (const char* expected : {"百年宏川，财富传承", "账户登录", "开户"}) {
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(QString::fromUtf8(expected)); }))
        << expected;
  }
  const QImage image = opening->grab().toImage();
  const QRectF login = opening->controlRect(NoAccountProfile::Control::accountLogin);
  EXPECT_TRUE(near(image.pixelColor(int(login.left()) + 6, int(login.top()) + 6),
                   theme::assetPageStyles(theme::AppTheme::instance()).noAccount.accent, 40));
  // The bottom area gets 900 - 444 = 456, at most 344.
  EXPECT_EQ(opening->bottom()->height(), 344);
}

TEST_P(AssetsPageRenderTest, AccountsWithoutASignedInOneDrawDashes) {
  const providers::AccountPtr a = renderAccount("80000001", false);
  AccountManager::shared().updateAccountList({a});
  AccountManager::shared().updateCurrentAccount(a);
  MineProfileViewModel model;
  MineProfile page(model);
  page.resize(1700, 900);
  page.show();
  test::drainEvents();
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&page));
  EXPECT_GE(texts.count(QStringLiteral("— —")), 6 + 8);
  // The money card shows its empty state.
  EXPECT_TRUE(texts.contains(QStringLiteral("暂无数据")));
}

INSTANTIATE_TEST_SUITE_P(Themes, AssetsPageRenderTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main
