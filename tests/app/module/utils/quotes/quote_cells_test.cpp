// The detail page's cells and colours and the price notice strip, offscreen:
// trade-side and list-row colours with rise and fall reversed, the dashboard
// cell's label, colours and shrinking value, the grey dashboard's figures,
// the notice per market and level with its capsule and refresh button, and
// both painted in both themes.
#include "app/module/utils/quotes/utils/trade_direction_color.h"
#include "app/module/utils/quotes/widgets/asset_dashboard_item.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_listener.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/themes.h"
#include "error_guard/error_guard.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::MarketType;
using providers::Permission;
using providers::PermissionManager;
using providers::QuotePermission;
using providers::QuotePermissionArea;

theme::AppTheme::Options themeOptionsQuoteCells() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

TEST(TradeDirectionColor, BuysRiseSellsFallTheRestFlatAndReversalSwaps) {
  theme::AppTheme appTheme(themeOptionsQuoteCells());
  const theme::CustomColor& c = appTheme.color();
  using D = quote::TradeDirection;
  EXPECT_EQ(TradeDirectionColor::color(D::buy, appTheme), c.raise);
  EXPECT_EQ(TradeDirectionColor::color(D::sell, appTheme), c.fall);
  EXPECT_EQ(TradeDirectionColor::color(D::neutral, appTheme), c.flat);
  EXPECT_EQ(TradeDirectionColor::color(D::none, appTheme), c.flat);
  QColor faint = c.raise;
  faint.setAlpha(68);
  EXPECT_EQ(TradeDirectionColor::animationColor(D::buy, appTheme), faint);
  EXPECT_EQ(listRowColor(ValueType::rise, appTheme), c.raise);
  EXPECT_EQ(listRowColor(ValueType::normal, appTheme).alpha(), 0);

  appTheme.setReverseRaiseFallColor(true);
  const theme::CustomColor& r = appTheme.color();
  EXPECT_EQ(TradeDirectionColor::color(D::buy, appTheme).rgb(), r.fall.rgb());
  EXPECT_EQ(TradeDirectionColor::color(D::sell, appTheme).rgb(), r.raise.rgb());
  EXPECT_EQ(listRowColor(ValueType::fall, appTheme).rgb(), r.raise.rgb());
}

TEST(AssetDashboardItem, TwoCharacterLabelsAreSpacedAndOthersKeptAsTheyAre) {
  for (QuoteSnapshotField f : {QuoteSnapshotField::open, QuoteSnapshotField::high, QuoteSnapshotField::week52High}) {
    const QString name = QuoteSnapshotFieldConvert::name(f);
    const QString label = AssetDashboardItem::labelText(f);
    if (name.size() == 2) {
      EXPECT_EQ(label, name.left(1) + QChar(0x3000) + name.right(1)) << name.toStdString();
    } else {
      EXPECT_EQ(label, name) << name.toStdString();
    }
  }
  EXPECT_EQ(AssetDashboardItem::labelText(QuoteSnapshotField::open), QStringLiteral("今\u3000开"));
}

TEST(AssetDashboardItem, ValueColoursAndTheNoneText) {
  theme::AppTheme appTheme(themeOptionsQuoteCells());
  QWidget context;
  const theme::CustomColor& c = appTheme.color();
  EXPECT_EQ(AssetDashboardItem::valueColor(std::nullopt, &context), c.primaryText);
  EXPECT_EQ(AssetDashboardItem::valueColor(ValueType::rise, &context), c.raise);
  EXPECT_EQ(AssetDashboardItem::valueColor(ValueType::fall, &context), c.fall);
  EXPECT_EQ(AssetDashboardItem::valueColor(ValueType::normal, &context), c.flat);
  EXPECT_EQ(QuoteSnapshotFiedItem{}.value(), QStringLiteral("--"));
  EXPECT_EQ((QuoteSnapshotFiedItem{QuoteSnapshotField::open, QStringLiteral("321.2"), std::nullopt}.value()),
            QStringLiteral("321.2"));
  // A value wider than its room is drawn smaller, never larger than 12.
  EXPECT_EQ(AssetDashboardItem::valuePixelSize(QStringLiteral("1"), 100, &context), 12);
  EXPECT_LT(AssetDashboardItem::valuePixelSize(QStringLiteral("123456789.123亿"), 30, &context), 12);
}

TEST(AssetDashboardItem, TheGreyDashboardListsItsTwentyThreeFiguresInOrder) {
  using F = QuoteSnapshotField;
  const std::vector<F> expected{F::open,        F::high,        F::amount,     F::preClose,
                                F::low,         F::volume,      F::turnoverRate, F::totalMarketValue,
                                F::perTtm,      F::week52High,  F::totalShares, F::perLyr,
                                F::week52Low,   F::circulationMarketValue, F::pbr, F::dpsTtm,
                                F::circulationShares, F::volumeRate, F::dividendRateTtm, F::amplitude,
                                F::bidAskRate,  F::avgPrice,    F::lotSize};
  EXPECT_EQ(greyDashboardFields(), expected);
}

TEST(AssetDashboardItemRender, LabelInSecondaryAndValueInItsColourInBothThemes) {
  theme::AppTheme appTheme(themeOptionsQuoteCells());
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    AssetDashboardItem cell({QuoteSnapshotField::open, QStringLiteral("888.8"), ValueType::rise});
    cell.resize(160, 20);
    const std::vector<qorvi::test::PaintedText> texts = qorvi::test::paintedTexts(&cell);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, QStringLiteral("888.8"));
    EXPECT_NEAR(texts[1].rect.right(), 160, 1);  // right-aligned
    const QImage img = cell.grab().toImage();
    bool rise = false;
    bool label = false;
    for (int x = 0; x < 160; ++x) {
      for (int y = 0; y < 20; ++y) {
        const QRgb p = img.pixel(x, y);
        rise |= p == appTheme.color().raise.rgb();
        // The label colour may be translucent: its glyphs come out near its lightness.
        label |= std::abs(QColor(p).lightness() - theme::QuoteDetailStyles::build(appTheme.color()).dashboardCell.labelFg.lightness()) < 12 &&
                 QColor(p).lightness() != img.pixelColor(150, 1).lightness();
      }
    }
    EXPECT_TRUE(rise) << type->name().toStdString();
    EXPECT_TRUE(label) << type->name().toStdString();
  }
}

// A permission record with these levels in the current area.
void setLevels(PermissionManager& pm, std::optional<QuotePermission> hk, std::optional<QuotePermission> us,
               std::optional<QuotePermission> hs) {
  QuotePermissionArea area;
  area.mainland.hk = hk;
  area.mainland.us = us;
  area.mainland.hs = hs;
  pm.setPermissionV2(area);
}

// The state objects start as in the main window.
struct MainWindowFlag {
  MainWindowFlag() { ErrorGuard::instance().setWindowFlag(QStringLiteral("main")); }
};

class PriceNoticeTest : public ::testing::Test {
protected:
  MainWindowFlag flag;
  theme::AppTheme appTheme{themeOptionsQuoteCells()};
  PermissionManager permissions;
};

TEST_F(PriceNoticeTest, TheTextPerMarketAndLevel) {
  using QP = QuotePermission;
  const QString realTime = QStringLiteral("实时报价需手动刷新获取，此报价仅供参考");
  struct Case {
    MarketType market;
    std::optional<QP> level;
    QString text;
    bool shown;
  };
  const Case cases[] = {
      {MarketType::us, QP::level0, QStringLiteral("美股行情为延时15分钟行情"), true},
      {MarketType::us, QP::bmp, realTime, true},
      {MarketType::us, QP::level1, QString(), false},
      {MarketType::hk, QP::level0, QStringLiteral("港股行情为延时15分钟行情"), true},
      {MarketType::hk, QP::bmp, realTime, true},
      {MarketType::hk, QP::level1, QString(), false},
      {MarketType::hk, QP::level2, QString(), false},
      {MarketType::sh, QP::level0, QStringLiteral("沪深行情为延时15分钟行情"), true},
      {MarketType::sz, QP::bmp, realTime, true},
      {MarketType::sz, std::nullopt, QString(), true},
      {MarketType::unknown, QP::level0, QString(), false},
  };
  for (const Case& c : cases) {
    setLevels(permissions, c.market == MarketType::hk ? c.level : QP::level1,
              c.market == MarketType::us ? c.level : QP::level1,
              c.market == MarketType::sh || c.market == MarketType::sz ? c.level : QP::level1);
    BasicMarketPriceNotice strip({.isLogin = true, .market = c.market}, nullptr, &permissions);
    EXPECT_EQ(strip.noticeText(), c.text) << std::string(utils::enumName(c.market));
    EXPECT_EQ(!strip.isEmptyStrip(), c.shown) << std::string(utils::enumName(c.market));
    EXPECT_EQ(strip.sizeHint().height(), c.shown ? 32 : 0) << std::string(utils::enumName(c.market));
  }
  // Without a record Hong Kong and the US read as delayed.
  permissions.setPermissionV2(std::nullopt);
  EXPECT_EQ(BasicMarketPriceNotice::noticeText(MarketType::hk, permissions), QStringLiteral("港股行情为延时15分钟行情"));
  EXPECT_EQ(BasicMarketPriceNotice::noticeText(MarketType::sh, permissions), QString());
}

TEST_F(PriceNoticeTest, TheStripFollowsAPermissionChange) {
  setLevels(permissions, QuotePermission::level0, QuotePermission::level0, std::nullopt);
  BasicMarketPriceNotice strip({.isLogin = true, .market = MarketType::hk}, nullptr, &permissions);
  EXPECT_EQ(strip.height(), 32);
  setLevels(permissions, QuotePermission::level2, QuotePermission::level0, std::nullopt);
  EXPECT_TRUE(strip.isEmptyStrip());
  EXPECT_EQ(strip.height(), 0);
}

TEST_F(PriceNoticeTest, TheCapsuleOnlyForAVisitor) {
  setLevels(permissions, QuotePermission::level0, QuotePermission::level0, std::nullopt);
  BasicMarketPriceNotice visitor({.isLogin = false, .market = MarketType::hk}, nullptr, &permissions);
  BasicMarketPriceNotice user({.isLogin = true, .market = MarketType::hk}, nullptr, &permissions);
  visitor.resize(375, 32);
  user.resize(375, 32);
  EXPECT_TRUE(visitor.showsCapsule());
  EXPECT_EQ(visitor.capsuleRect().height(), 26);
  EXPECT_NEAR(visitor.capsuleRect().right(), 375 - 12, 0.5);
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTexts(&visitor)).join(QString()).endsWith(QStringLiteral("登录")));
  EXPECT_FALSE(user.showsCapsule());
  EXPECT_FALSE(qorvi::test::textsOf(qorvi::test::paintedTexts(&user)).join(QString()).contains(QStringLiteral("登录")));
}

TEST_F(PriceNoticeTest, TheRefreshButtonRunsItsGroupOrEveryListener) {
  setLevels(permissions, QuotePermission::bmp, QuotePermission::level0, std::nullopt);
  int grouped = 0;
  int other = 0;
  int plain = 0;
  auto inGroup = providers::RefreshListener::create(
      [&]() -> QCoro::Task<void> {
        ++grouped;
        co_return;
      },
      QStringLiteral("quote/self_watch"));
  auto inOther = providers::RefreshListener::create(
      [&]() -> QCoro::Task<void> {
        ++other;
        co_return;
      },
      QStringLiteral("quote/market"));
  auto ungrouped = providers::RefreshListener::create([&]() -> QCoro::Task<void> {
    ++plain;
    co_return;
  });
  for (const auto& l : {inGroup, inOther, ungrouped}) l->register_();

  QWidget page;
  page.resize(375, 80);
  auto* withGroup = new BasicMarketPriceNotice(
      {.isLogin = true, .market = MarketType::hk, .showRefresh = true, .refreshGroup = QStringLiteral("quote/self_watch")},
      &page, &permissions);
  auto* withoutGroup =
      new BasicMarketPriceNotice({.isLogin = true, .market = MarketType::hk, .showRefresh = true}, &page, &permissions);
  withGroup->setGeometry(0, 0, 375, 32);
  withoutGroup->setGeometry(0, 40, 375, 32);
  page.show();
  ASSERT_TRUE(withGroup->refreshButton()->isVisible());
  EXPECT_EQ(withGroup->refreshButton()->size(), QSize(18, 18));
  QTest::mouseClick(withGroup->refreshButton(), Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return grouped == 1; }));
  EXPECT_EQ(other + plain, 0);
  QTest::mouseClick(withoutGroup->refreshButton(), Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return plain == 1; }));
  EXPECT_EQ(grouped, 2);
  EXPECT_EQ(other, 1);
  for (const auto& l : {inGroup, inOther, ungrouped}) l->unRegister();
}

TEST_F(PriceNoticeTest, RenderedInBothThemes) {
  setLevels(permissions, QuotePermission::level0, QuotePermission::level0, std::nullopt);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    BasicMarketPriceNotice strip({.isLogin = false, .market = MarketType::us}, nullptr, &permissions);
    strip.resize(375, 32);
    const QImage img = strip.grab().toImage();
    const theme::PriceNoticeStyle& st = theme::QuoteDetailStyles::build(appTheme.color()).priceNotice;
    EXPECT_EQ(img.pixelColor(4, 4).rgb(), st.background.rgb()) << type->name().toStdString();
    // The capsule's border at its left end, in the primary colour.
    const QRectF capsule = strip.capsuleRect();
    bool border = false;
    for (int x = static_cast<int>(capsule.left()); x < capsule.left() + 4; ++x) {
      border |= img.pixelColor(x, 16).red() > 180 && img.pixelColor(x, 16).green() < 120;
    }
    EXPECT_TRUE(border) << type->name().toStdString();
    EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTexts(&strip)).join(QString()).startsWith(
        QStringLiteral("美股行情为延时15分钟行情")));
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
