// The assets page's figure cards over a hand-made trading state: the money
// blocks (which currencies show, their order, the interest states, the
// repay link), the equivalent-assets rows by account type, the profile
// card's figures and colours, and the masks.
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/assert_equivalence.h"
#include "app/module/main/pages/asset/assert_fund.h"
#include "app/module/utils/trade/assets/currency_block.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/svg_icon.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::AssetInterest;
using providers::SubAssets;
using trade::CurrencyDisplayStatus;

SubAssets sub(const char* code, std::optional<double> ledger, std::optional<double> onFlow, double onHold = 0) {
  SubAssets s;
  s.currency = QString::fromLatin1(code);
  s.ledgerBalance = ledger;
  s.cashOnFlow = onFlow;
  s.cashOnHold = onHold;
  return s;
}

QStringList codes(const std::vector<trade::CurrencyBlock>& blocks) {
  QStringList out;
  for (const auto& b : blocks) out << b.code;
  return out;
}

class FigureCardsTest : public ::testing::Test {
protected:
  void SetUp() override { l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN()); }
  void TearDown() override { theme::AppTheme::instance().setReverseRaiseFallColor(false); }
};

TEST_F(FigureCardsTest, MoneyBlocksShowCurrenciesHoldingMoneyHomeCurrenciesFirstInArrivalOrder) {
  providers::TradeInfo info;
  info.subAssetsList = {sub("EUR", 100, 100), sub("USD", 5, 5),     sub("SGD", 7, 7),  sub("HKD", 9, 9),
                        sub("GNP", 0, std::nullopt), sub("YEN", 0, 5), sub("XAU", 3, 3), sub("CNY", std::nullopt, 0)};
  const std::vector<trade::CurrencyBlock> blocks = trade::buildCurrencyBlocks(info);
  // Nothing held in pounds or yuan: no block; 5 yen available: a block.
  EXPECT_EQ(codes(blocks), (QStringList{"USD", "HKD", "EUR", "SGD", "YEN", "XAU"}));
  EXPECT_EQ(blocks[0].title, QStringLiteral("美元 USD"));
  EXPECT_EQ(blocks[0].iconPath, QStringLiteral("assets/images/meiyuan.svg"));
  EXPECT_EQ(blocks[4].iconPath, QStringLiteral("assets/images/riyuan.svg"));
  // An unknown code is "其他" without a picture.
  EXPECT_EQ(blocks[5].title, QStringLiteral("其他 XAU"));
  EXPECT_TRUE(blocks[5].iconPath.isEmpty());
  // Preferred blocks keep their order; the preference list does not sort them.
  std::vector<trade::CurrencyBlock> mixed{{.title = "人民币 CNY", .code = "CNY"}, {.title = "美元 USD", .code = "USD"},
                                          {.title = "欧元 EUR", .code = "EUR"}, {.title = "港币 HKD", .code = "HKD"}};
  EXPECT_EQ(codes(trade::_orderPrefer(mixed)), (QStringList{"CNY", "USD", "HKD", "EUR"}));
}

TEST_F(FigureCardsTest, InterestSpinsUntilTheListArrivesAndADebitInAHomeCurrencyOffersRepay) {
  providers::TradeInfo info;
  info.subAssetsList = {sub("HKD", 1000, 900, 100), sub("EUR", 50, 50), sub("USD", 10, 10)};
  auto statuses = [&] {
    std::vector<std::pair<CurrencyDisplayStatus, QString>> out;
    for (const auto& b : trade::buildCurrencyBlocks(info)) out.emplace_back(b.items[2].status, b.items[2].value);
    return out;
  };
  for (const auto& [status, value] : statuses()) {
    EXPECT_EQ(status, CurrencyDisplayStatus::loading);
    EXPECT_TRUE(value.isEmpty());
  }
  info.subAssetsInterstList = std::vector<AssetInterest>{{-12.5, "HKD"}, {-12.5, "EUR"}};
  const auto after = statuses();
  ASSERT_EQ(after.size(), 3u);  // HKD, USD, EUR
  EXPECT_EQ(after[0], std::make_pair(CurrencyDisplayStatus::showBtn, QStringLiteral("-12.50")));
  EXPECT_EQ(after[1], std::make_pair(CurrencyDisplayStatus::none, QStringLiteral("--")));
  EXPECT_EQ(after[2], std::make_pair(CurrencyDisplayStatus::none, QStringLiteral("-12.50")));
  // A failed interest request leaves an empty list: "--", no spinner.
  info.subAssetsInterstList = std::vector<AssetInterest>{};
  for (const auto& [status, value] : statuses()) {
    EXPECT_EQ(status, CurrencyDisplayStatus::none);
    EXPECT_EQ(value, QStringLiteral("--"));
  }
  const auto rows = trade::buildCurrencyBlocks(info)[0].items;
  EXPECT_EQ(rows[0].value, QStringLiteral("900.00"));
  EXPECT_EQ(rows[1].value, QStringLiteral("100.00"));
}

AssetFigures signedIn(bool margin) {
  AssetFigures f;
  f.signedIn = true;
  f.margin = margin;
  f.mainAssets.purchasingPower = 1234567.891;
  f.mainAssets.cashOnFlow = 100;
  f.mainAssets.secMktValue = 5000.5;
  f.mainAssets.fundMktValue = 12.349;
  f.mainAssets.marginableValue = 800;
  f.mainAssets.maxExposure = 900;
  // Live figures from quotes carry no separate stock and fund values.
  f.live.mktValue = 5000.5;
  f.live.secMktValue = 0.0;
  f.live.fundMktValue = 0.0;
  return f;
}

TEST_F(FigureCardsTest, EquivalentAssetsHaveSixRowsForCashAndNineForMarginWithTheMainAssetsMarketValues) {
  const auto cash = AssertEquivalence::rows(signedIn(false));
  ASSERT_EQ(cash.size(), 6u);
  EXPECT_EQ(cash[0].value, QStringLiteral("1,234,567.89"));
  // The market values are the main assets', the live snapshot's zeros aside.
  EXPECT_EQ(cash[3].value, QStringLiteral("5,000.50"));
  EXPECT_EQ(cash[4].value, QStringLiteral("12.34"));
  const auto margin = AssertEquivalence::rows(signedIn(true));
  ASSERT_EQ(margin.size(), 9u);
  EXPECT_EQ(margin[7].value, QStringLiteral("--%")) << "a usage the broker left out is not 0.00%";
  EXPECT_EQ(margin[8].value, QStringLiteral("900.00"));
  AssetFigures used = signedIn(true);
  used.mainAssets.marginRisk = 0.0;
  EXPECT_EQ(AssertEquivalence::rows(used)[7].value, QStringLiteral("0.00%"));
  used.mainAssets.marginRisk = 37.5;
  EXPECT_EQ(AssertEquivalence::rows(used)[7].value, QStringLiteral("37.50%"));

  AssertEquivalence view;
  AssetFigures noAccount;
  view.setFigures(noAccount, false);
  EXPECT_EQ(view.shownTitle(), QStringLiteral("等值总资产(HKD)"));
  for (const auto& r : view.shownRows()) EXPECT_EQ(r.value, QStringLiteral("— —"));
  view.setFigures(signedIn(true), true);
  EXPECT_EQ(view.height(), 1 + 28 + 261);
  for (const auto& r : view.shownRows()) EXPECT_EQ(r.value, QStringLiteral("* * * *"));
}

TEST_F(FigureCardsTest, ProfileCardCutsFundFiguresAndColoursProfitBySignAlsoWhenMasked) {
  const struct {
    const char* value;
    const char* profit;
    const char* shownValue;
    const char* shownProfit;
  } cases[] = {{"12.349", "12.349", "12.34", "12.34"},
               {"-12.341", "-12.349", "-12.35", "-12.34"},
               {"abc", nullptr, "--", "0.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    AssetFigures f = signedIn(false);
    f.fund.mktValue = QString::fromLatin1(c.value);
    if (c.profit) f.fund.accountProfit = QString::fromLatin1(c.profit);
    const auto items = AccountProfileCard::items(f);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[6].value, QString::fromLatin1(c.shownValue));
    EXPECT_EQ(items[7].value, QString::fromLatin1(c.shownProfit));
  }
  AssetFigures f = signedIn(false);
  f.secAssets.todayProfit = -40;
  f.secAssets.accountProfit = 12;
  // The live figures win over the server's.
  f.live.accountProfit = 25.5;
  auto items = AccountProfileCard::items(f);
  EXPECT_EQ(items[4].value, QStringLiteral("-40.00"));
  EXPECT_EQ(items[5].value, QStringLiteral("+25.50"));

  AccountProfileCard card;
  card.setFigures(f, true);
  const theme::CustomColor& colors = theme::AppTheme::of(&card).color();
  EXPECT_EQ(card.shownItems()[4].value, QStringLiteral("* * * *"));
  EXPECT_EQ(card.itemColor(4), colors.raiseFall(-1.0));
  EXPECT_EQ(card.itemColor(5), colors.raiseFall(1.0));
  theme::AppTheme::instance().setReverseRaiseFallColor(true);
  EXPECT_EQ(card.itemColor(4), theme::AppTheme::of(&card).color().raiseFall(-1.0));
  EXPECT_NE(card.itemColor(4), card.itemColor(5));
  // Without an account: "— —" in the text colour.
  card.setFigures(AssetFigures{}, false);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(card.shownItems()[std::size_t(i)].value, QStringLiteral("— —"));
    EXPECT_EQ(card.itemColor(i), card.itemColor(0));
  }
}

TEST_F(FigureCardsTest, TheMoneyCardMasksValuesButKeepsSpinningAndItsLinksAnswerClicks) {
  int repaid = 0;
  int exchanged = 0;
  AssertFund::setActionsForTesting(AssertFund::Actions{[&](QWidget*) { ++repaid; }, [&](QWidget*) { ++exchanged; }});
  AssertFund fund;
  fund.resize(fund.width(), 600);
  AssetFigures f = signedIn(false);
  f.subAssetsList = {sub("HKD", 100, 100), sub("EUR", 5, 5)};
  fund.setFigures(f, true);
  EXPECT_TRUE(fund.isSpinning());
  EXPECT_TRUE(fund.shownValue(0, 2).isEmpty());
  EXPECT_EQ(fund.shownValue(0, 0), QStringLiteral("* * * *"));
  f.subAssetsInterstList = std::vector<AssetInterest>{{-3, "HKD"}};
  fund.setFigures(f, false);
  EXPECT_FALSE(fund.isSpinning());
  EXPECT_EQ(fund.shownValue(0, 2), QStringLiteral("-3.00"));
  ASSERT_EQ(fund.repayLinks().size(), 1u);
  QTest::mouseClick(&fund, Qt::LeftButton, {}, fund.repayLinks()[0].center().toPoint());
  QTest::mouseClick(&fund, Qt::LeftButton, {}, fund.currencyExchangeLink().center().toPoint());
  EXPECT_EQ(repaid, 1);
  EXPECT_EQ(exchanged, 1);
  // Signed out: the empty state.
  fund.setFigures(AssetFigures{}, false);
  EXPECT_TRUE(fund.showsEmptyState());
  EXPECT_TRUE(fund.repayLinks().empty());
  AssertFund::setActionsForTesting(std::nullopt);
}

// The spinner animates only while a shown row waits for its interest: a
// card left animating wakes the window every frame for as long as it lives.
TEST_F(FigureCardsTest, TheMoneyCardAnimatesOnlyWhileShownAndWaiting) {
  AssertFund fund;
  fund.resize(fund.width(), 600);
  EXPECT_FALSE(fund.isAnimating()) << "nothing to wait for yet";
  AssetFigures f = signedIn(false);
  f.subAssetsList = {sub("HKD", 100, 100)};
  fund.setFigures(f, false);
  ASSERT_TRUE(fund.isSpinning());
  EXPECT_FALSE(fund.isAnimating()) << "not shown";
  fund.show();
  EXPECT_TRUE(fund.isAnimating());
  fund.hide();
  EXPECT_FALSE(fund.isAnimating()) << "hidden behind another page";
  fund.show();
  EXPECT_TRUE(fund.isAnimating());
  f.subAssetsInterstList = std::vector<AssetInterest>{{-3, "HKD"}};
  fund.setFigures(f, false);
  EXPECT_FALSE(fund.isAnimating()) << "the interest arrived";
  fund.setFigures(AssetFigures{}, false);
  EXPECT_FALSE(fund.isAnimating());
}

TEST_F(FigureCardsTest, TheEmptyMoneyCardDrawsTheThemesEmptyPicture) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    AssertFund fund;
    fund.resize(372, 400);
    fund.setFigures(AssetFigures{}, false);
    ASSERT_TRUE(fund.showsEmptyState());
    const QImage shown = fund.grab().toImage();
    // The picture's box: 150 wide, centred, 100 under the head and its line.
    const QImage picture(theme::assetFile(theme::AppTheme::instance().assets(QStringLiteral("assets/images/[theme]/empty.png"))));
    ASSERT_FALSE(picture.isNull());
    const int h = 150 * picture.height() / picture.width();
    const QRect box((fund.width() - 150) / 2, 28 + 1 + 100, 150, h);
    const QRgb ground = shown.pixel(box.left() - 4, box.top() + h / 2);
    int inked = 0;
    for (int y = box.top(); y < box.bottom(); ++y) {
      for (int x = box.left(); x < box.right(); ++x) inked += shown.pixel(x, y) != ground ? 1 : 0;
    }
    EXPECT_GT(inked, box.width() * box.height() / 50) << (type == &theme::pcDarkTheme() ? "dark" : "light");
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::main
