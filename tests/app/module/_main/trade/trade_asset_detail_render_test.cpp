// The asset detail page drawn in both themes: signed in with the ring by
// kind and by currency, locked (the account not signed in), and the ring as
// the asset card shows it, 264 wide with its amounts hidden. Pixel probes
// check the ring's colour at its top and the page's background; painted
// texts check what each state shows.
#include "app/module/_main/pages/trade/trade_asset_detail_page.h"
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_asset_detail_style.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::AccountManager;
using providers::TradeManager;

bool near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

providers::AssetRatio share(const char* code, double amount, double ratio) {
  providers::AssetRatio r;
  r.assetCode = QString::fromLatin1(code);
  r.assetAmount = amount;
  r.ratio = ratio;
  return r;
}

class TradeAssetDetailRenderTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    AccountManager::shared().resetForTesting();
    TradeManager::shared().resetForTesting();
  }
  void TearDown() override {
    AccountManager::shared().resetForTesting();
    TradeManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static void account(bool signedIn, bool margin) {
    auto a = std::make_shared<providers::Account>();
    a->accountNo = QStringLiteral("80000001");
    a->accountType = margin ? QStringLiteral("2") : QStringLiteral("1");
    a->lastLoginTime = qorvi::test::now().toLocalTime();
    if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
    AccountManager::shared().updateAccountList({a});
    AccountManager::shared().updateCurrentAccount(a);
    providers::TradeInfo info = providers::TradeInfo::newEmpty();
    info.mainAssets.mainAsset = 400;
    info.mainAssets.ledgerBalance = 100;
    info.mainAssets.secMktValue = 300;
    info.mainAssets.purchasingPower = 286540.35;
    info.mainAssets.creditLimit = 2e6;
    info.mainAssets.marginRisk = 12.5;
    info.assetRatioList = {share("HKD", 160, 40), share("USD", 240, 60)};
    providers::SubAssets hkd;
    hkd.currency = QStringLiteral("HKD");
    hkd.ledgerBalance = 100;
    hkd.cashOnFlow = 90;
    hkd.cashOnHold = 10;
    hkd.accruedInterest = -1.5;
    info.subAssetsList = {hkd};
    TradeManager::shared()._setTradeInfoByAccountNo(a->accountNo, core::CurrencyType::HKD, info);
    TradeManager::shared().notifyListeners();
  }
  [[nodiscard]] static QColor ringTop(trade::FanShapeDetailWidget* ring) {
    const theme::FanShapeStyle s = theme::tradeAssetDetailStyles(theme::AppTheme::instance()).ring;
    const QImage image = ring->grab().toImage();
    const QRectF area = ring->paintArea();
    return image.pixelColor(int(area.center().x()), int(area.top() + s.top));
  }
  [[nodiscard]] static QString textsOf(QWidget* w) {
    return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w)).join(QString());
  }
};

TEST_P(TradeAssetDetailRenderTest, SignedInTheRingByKindAndByCurrencyOverTheCards) {
  account(true, true);
  TradeAssetDetailPage page;
  page.resize(650, 900);
  page.show();
  qorvi::test::drainEvents();
  const theme::TradeAssetDetailStyles st = theme::tradeAssetDetailStyles(theme::AppTheme::instance());
  const QString all = textsOf(&page);
  for (const char* expected : {"资产总览", "品类", "币种", "等值总资产(HKD)", "400.00", "现金", "25.00%", "证券",
                               "75.00%", "基金", "最大购买力", "286,540.35", "信用额度", "2,000,000.00", "12.50%",
                               "我的资金", "港币 HKD", "现金可提", "-1.50"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
  }
  // Cash a quarter, securities the rest: the top is the securities' blue.
  EXPECT_TRUE(near(ringTop(page.fanShape()), st.ring.hkd)) << ringTop(page.fanShape()).name().toStdString();
  const QImage image = page.grab().toImage();
  EXPECT_TRUE(near(image.pixelColor(2, image.height() - 2), st.page.pageBg, 24));
  page.fanShape()->switchView(1);
  qorvi::test::drainEvents();
  const QString currency = textsOf(page.fanShape());
  EXPECT_TRUE(currency.contains(QStringLiteral("美元")));
  EXPECT_TRUE(currency.contains(QStringLiteral("60.00%")));
  EXPECT_LT(currency.indexOf(QStringLiteral("美元")), currency.indexOf(QStringLiteral("港币")));
  // USD first, 60 %: the top is the dollar's cyan.
  EXPECT_TRUE(near(ringTop(page.fanShape()), st.ring.dollar));
}

TEST_P(TradeAssetDetailRenderTest, LockedTheUnlockButtonDashesAndAnEmptyRing) {
  account(false, false);
  TradeAssetDetailPage page;
  page.resize(650, 900);
  page.show();
  qorvi::test::drainEvents();
  const theme::FanShapeStyle s = theme::tradeAssetDetailStyles(theme::AppTheme::instance()).ring;
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page));
  EXPECT_TRUE(texts.contains(QStringLiteral("解锁查看")));
  EXPECT_GE(texts.count(QStringLiteral("— —")), 3);
  EXPECT_GE(texts.count(QStringLiteral("--")), 5);
  EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("286,540.35")));
  // Signed out the page reads an empty record: the ring in the empty colour.
  EXPECT_TRUE(near(ringTop(page.fanShape()), s.empty, 6)) << ringTop(page.fanShape()).name().toStdString();
  // Read off the page, over its own background.
  const QImage image = page.grab().toImage();
  const QRectF button = page.fanShape()->unlockRect().translated(page.fanShape()->mapTo(&page, QPoint()));
  const QColor fill = image.pixelColor(int(button.left() + 4), int(button.center().y()));
  // Half the primary colour over the page.
  const QColor under = theme::tradeAssetDetailStyles(theme::AppTheme::instance()).page.pageBg;
  const qreal a = s.unlockBg.alphaF();
  const QColor blended = QColor::fromRgbF(float(s.unlockBg.redF() * a + under.redF() * (1 - a)),
                                          float(s.unlockBg.greenF() * a + under.greenF() * (1 - a)),
                                          float(s.unlockBg.blueF() * a + under.blueF() * (1 - a)));
  EXPECT_TRUE(near(fill, blended, 16)) << fill.name().toStdString() << " " << blended.name().toStdString();
}

TEST_P(TradeAssetDetailRenderTest, TheAssetCardsRingHidesItsAmounts) {
  account(true, false);
  const providers::TradeInfo info = TradeManager::shared().getCurrentAccountTradeInfo();
  trade::FanShapeDetailWidget ring(info.assetRatioList, info.mainAssets, {.showTitle = false, .hidden = true});
  ring.resize(264, 308);
  ring.show();
  qorvi::test::drainEvents();
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&ring));
  EXPECT_FALSE(texts.contains(QStringLiteral("资产总览")));
  EXPECT_EQ(texts.count(QStringLiteral("* * * *")), 4) << "the total and the three kinds";
  EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("400.00")));
  const theme::FanShapeStyle s = theme::tradeAssetDetailStyles(theme::AppTheme::instance()).ring;
  EXPECT_TRUE(near(ringTop(&ring), s.hkd)) << "the ring is not masked";
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeAssetDetailRenderTest,
                         ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
