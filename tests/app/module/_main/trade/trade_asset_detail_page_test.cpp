// The trading asset detail page against the demo book: empty without an
// account, "--" everywhere while the account is not signed in, the cash and
// margin accounts' cards, the money blocks (names, pictures, skipped and
// preferred), and the currency pop-up that reloads even the shown currency.
#include "asset_detail_sim_fixture.h"

#include "app/module/_main/pages/trade/trade_asset_detail_page.h"
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/overlay_popup.h"

#include <QTest>
#include <cmath>

namespace qorvi::module::main2 {
namespace {

using providers::AccountManager;

providers::SubAssets money(const char* code, std::optional<double> ledger, double other = 10) {
  providers::SubAssets s;
  s.currency = QString::fromLatin1(code);
  s.ledgerBalance = ledger;
  s.cashOnFlow = other;
  s.cashOnHold = other;
  s.accruedInterest = other;
  return s;
}

QStringList titles(const std::vector<trade::CurrencyBlock>& blocks) {
  QStringList out;
  for (const trade::CurrencyBlock& b : blocks) out << b.title;
  return out;
}

TEST(AssetDetailBlocks, SkippedAtNoLedgerBalanceNamedByTheTableAndHomeCurrenciesFirst) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  const std::vector<trade::CurrencyBlock> blocks =
      assetDetailBlocks({money("USD", 1), money("HKD", 2), money("EUR", 3), money("CNY", 4), money("GNP", 0, 99),
                         money("SGD", std::nullopt), money("JPY", 1234.5), money("GBP", 5)});
  EXPECT_EQ(titles(blocks), (QStringList{"美元 USD", "港币 HKD", "人民币 CNY", "欧元 EUR", "其他 JPY", "英镑 GBP"}));
  EXPECT_TRUE(blocks[4].iconPath.isEmpty()) << "a currency outside the table has no picture";
  EXPECT_EQ(blocks[5].iconPath, QStringLiteral("assets/images/yingbang.svg"));
  ASSERT_EQ(blocks[4].items.size(), 4u);
  const QStringList captions{"现金", "现金可提", "冻结现金", "利息"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(blocks[4].items[size_t(i)].label, captions[i]);
  EXPECT_EQ(blocks[4].items[0].value, QStringLiteral("1,234.50"));
  EXPECT_EQ(assetDetailAmount(std::nullopt), QStringLiteral("--"));
  EXPECT_EQ(assetDetailAmount(2.675), QStringLiteral("2.68")) << "cut from the shortest text, not the binary value";
  EXPECT_EQ(assetDetailAmount(-1234567.005), QStringLiteral("-1,234,567.01"));
}

TEST(TotalAssetRows, LiveMarketValueFirstMarginFiguresAndDashes) {
  const l10n::L10n t = l10n::L10n::load(QStringLiteral("zh_CN"));
  providers::TradeMainAssets m;
  m.mktValue = 3;
  m.marginRisk = std::nan("");
  m.maxExposure = 1234.5;
  EXPECT_EQ(totalAssetRows(m, 5.125, false, true, t)[1][0].value, QStringLiteral("5.13")) << "the live value first";
  EXPECT_EQ(totalAssetRows(m, std::nullopt, false, true, t)[1][0].value, QStringLiteral("3.00"));
  const auto margin = totalAssetRows(m, std::nullopt, true, true, t)[1];
  ASSERT_EQ(margin.size(), 5u);
  EXPECT_EQ(margin[3].value, QStringLiteral("--%")) << "a missing usage still carries its percent sign";
  EXPECT_EQ(margin[4].value, QStringLiteral("1,234.50"));
  for (const auto& row : totalAssetRows(m, 5.0, true, false, t)) {
    for (const TotalAssetItem& item : row) EXPECT_EQ(item.value, QStringLiteral("--")) << "signed out";
  }
}

class TradeAssetDetailPageTest : public AssetDetailSim {
protected:
  // Opens the title's pop-up; its lines once shown (a closed one may linger
  // hidden until deleted).
  static QWidget* openLines(QWidget& window, TradeAssetDetailPage* page) {
    page->currencyPopup()->open();
    QWidget* lines = nullptr;
    (void)qorvi::test::waitUntil([&] {
      for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("assetDetailCurrencyLines"))) {
        if (w->isVisible()) lines = w;
      }
      return lines != nullptr;
    }, 3000);
    return lines;
  }
};

TEST_F(TradeAssetDetailPageTest, WithoutAnAccountThePageIsEmpty) {
  AccountManager::shared().resetForTesting();
  TradeAssetDetailPage page;
  page.resize(650, 900);
  page.show();
  qorvi::test::drainEvents();
  EXPECT_TRUE(page.isEmpty());
  EXPECT_TRUE(page.totalRows().empty());
  EXPECT_FALSE(page.fanShape()->isVisible());
}

TEST_F(TradeAssetDetailPageTest, AnAccountNotSignedInShowsDashesAndTheUnlockButton) {
  async::blockingWait(AccountManager::shared().fetchAccounts());
  ASSERT_NE(AccountManager::shared().account(), nullptr);
  ASSERT_FALSE(AccountManager::shared().isAccountLogin());
  TradeAssetDetailPage page;
  page.resize(650, 900);
  page.show();
  qorvi::test::drainEvents();
  EXPECT_FALSE(page.isEmpty());
  ASSERT_EQ(page.totalRows().size(), 2u);
  for (const auto& row : page.totalRows()) {
    for (const TotalAssetItem& item : row) EXPECT_EQ(item.value, QStringLiteral("--")) << item.caption.toStdString();
  }
  EXPECT_TRUE(page.moneyBodyMissing());
  EXPECT_TRUE(page.blocks().empty());
  EXPECT_TRUE(page.fanShape()->showsUnlock());
}

TEST_F(TradeAssetDetailPageTest, TheCashAccountsCardsAndMoney) {
  signIn(sim::kDemoCashAccount);
  TradeAssetDetailPage page;
  page.resize(650, 900);
  page.show();
  qorvi::test::drainEvents();
  EXPECT_EQ(page.totalTitle(), QStringLiteral("等值总资产(HKD)"));
  ASSERT_EQ(page.totalRows().size(), 2u);
  ASSERT_EQ(page.totalRows()[0].size(), 3u);
  EXPECT_EQ(page.totalRows()[1].size(), 1u) << "a cash account shows only the market value";
  EXPECT_EQ(page.totalRows()[0][0].caption, QStringLiteral("最大购买力"));
  EXPECT_EQ(page.totalRows()[1][0].caption, QStringLiteral("证券市值"));
  const QStringList shown = titles(page.blocks());
  EXPECT_EQ(shown.mid(0, 3), (QStringList{"人民币 CNY", "港币 HKD", "美元 USD"}));
  EXPECT_TRUE(shown.contains(QStringLiteral("其他 JPY")));
  EXPECT_TRUE(shown.contains(QStringLiteral("欧元 EUR")));
  EXPECT_FALSE(shown.contains(QStringLiteral("英镑 GNP")));
  EXPECT_FALSE(shown.contains(QStringLiteral("其他 GNP"))) << "nothing held in pounds: no block";
  EXPECT_FALSE(shown.contains(QStringLiteral("新加坡元 SGD"))) << "available cash without a ledger balance";
  const auto hkd = std::find_if(page.blocks().begin(), page.blocks().end(),
                                [](const auto& b) { return b.code == u"HKD"; });
  ASSERT_NE(hkd, page.blocks().end());
  EXPECT_EQ(hkd->items[0].value, QStringLiteral("286,540.35"));
  EXPECT_EQ(hkd->items[2].value, QStringLiteral("12,500.00"));
  // The ring reads the book's shares and kinds.
  trade::FanShapeDetailWidget* ring = page.fanShape();
  EXPECT_FALSE(ring->showsUnlock());
  EXPECT_NE(ring->totalText(), QStringLiteral("--"));
  ring->switchView(1);
  ASSERT_EQ(ring->legend().size(), 4u);
  EXPECT_EQ(ring->legend()[0].title, QStringLiteral("USD"));
  EXPECT_EQ(ring->legend()[3].title, QStringLiteral("OTHER"));
}

TEST_F(TradeAssetDetailPageTest, TheMarginAccountShowsFiveItemsInTheSecondRow) {
  signIn(sim::kDemoMarginAccount);
  TradeAssetDetailPage page;
  page.resize(650, 900);
  page.show();
  qorvi::test::drainEvents();
  ASSERT_EQ(page.totalRows().size(), 2u);
  const auto& second = page.totalRows()[1];
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[1].caption, QStringLiteral("信用额度"));
  EXPECT_EQ(second[1].value, QStringLiteral("2,000,000.00"));
  EXPECT_EQ(second[3].caption, QStringLiteral("孖展使用率"));
  EXPECT_TRUE(second[3].value.endsWith(u'%'));
  EXPECT_EQ(second[4].value, QStringLiteral("3,500,000.00"));
}

TEST_F(TradeAssetDetailPageTest, ChoosingTheShownCurrencyStillReloads) {
  signIn(sim::kDemoCashAccount);
  overlay::OverlayHost window;
  window.resize(650, 900);
  auto* page = new TradeAssetDetailPage;
  window.setContent(page);
  window.show();
  qorvi::test::drainEvents();
  // The reload may be answered from the response cache: count the trading
  // state's notification at its end.
  int reloads = 0;
  QObject::connect(&providers::TradeManager::shared(), &state::ChangeNotifier::changed, page, [&] { ++reloads; });
  QWidget* lines = openLines(window, page);
  ASSERT_NE(lines, nullptr);
  // HKD, the shown one, is the first line.
  QTest::mouseClick(lines, Qt::LeftButton, {}, QPoint(lines->width() / 2, 8));
  EXPECT_FALSE(page->currencyPopup()->isOpen()) << "closed at once";
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return reloads > 0; }, 5000));
  EXPECT_EQ(page->totalTitle(), QStringLiteral("等值总资产(HKD)"));
  // Then USD: the title follows the account's new currency.
  lines = openLines(window, page);
  ASSERT_NE(lines, nullptr);
  QTest::mouseClick(lines, Qt::LeftButton, {}, QPoint(lines->width() / 2, lines->height() - 8));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->totalTitle() == QStringLiteral("等值总资产(USD)"); }, 5000));
  EXPECT_EQ(page->fanShape()->totalTitle(), QStringLiteral("等值总资产(USD)"));
}

}  // namespace
}  // namespace qorvi::module::main2
