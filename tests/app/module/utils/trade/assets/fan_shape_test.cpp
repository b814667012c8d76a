// The asset ring of a trading account: the kind shares, the currency order,
// what the ring draws in each case, the legend with its masks, the view
// switch and its click event, the unlock button, and the ring centred on the
// paint area at the detail page's and the asset card's widths.
#include "../../../main/click_records.h"
#include "app/core/storage/app_storage.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"
#include "app/module/utils/trade/assets/fan_shape_model.h"
#include "app/module/utils/trade/assets/fan_shape_painter.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "json/json.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using providers::AccountManager;
using providers::AssetRatio;
using providers::TradeMainAssets;

AssetRatio ratio(std::optional<QString> code, std::optional<double> amount, std::optional<double> share) {
  AssetRatio r;
  r.assetCode = std::move(code);
  r.assetAmount = amount;
  r.ratio = share;
  return r;
}

TradeMainAssets kinds(double cash, double securities, double funds) {
  TradeMainAssets m;
  m.ledgerBalance = cash;
  m.secMktValue = securities;
  m.fundMktValue = funds;
  return m;
}

std::vector<QString> codesOf(const std::vector<AssetRatio>& list) {
  std::vector<QString> out;
  for (const AssetRatio& r : list) out.push_back(r.assetCode.value_or(QStringLiteral("<none>")));
  return out;
}

void signIn(bool signedIn) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QStringLiteral("80000001");
  a->currencyType = QStringLiteral("USD");
  a->lastLoginTime = qorvi::test::now().toLocalTime();
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
  AccountManager::shared().updateAccountList({a});
  AccountManager::shared().updateCurrentAccount(a);
}

bool near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

const theme::FanShapeStyle& ring() {
  static const theme::FanShapeStyle s = theme::tradeAssetDetailStyles(theme::AppTheme::instance()).ring;
  return s;
}

TEST(FanShapeModel, KindSharesCountOnlyWhatIsHeld) {
  struct Case {
    TradeMainAssets main;
    double cash, securities, funds;
  };
  const Case cases[] = {
      {kinds(-500, 1500, 500), 0, 75, 25},
      {kinds(0, 0, 0), 0, 0, 0},
      {kinds(-1, -2, 0), 0, 0, 0},
      {kinds(std::nan(""), 300, 100), 0, 75, 25},
      {kinds(100, 100, 200), 25, 25, 50},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(getTypeRatio(c.main, kKindCash), c.cash);
    EXPECT_DOUBLE_EQ(getTypeRatio(c.main, kKindSecurities), c.securities);
    EXPECT_DOUBLE_EQ(getTypeRatio(c.main, kKindFunds), c.funds);
  }
  EXPECT_EQ(getTypeRatio(kinds(100, 100, 200), u"证券"), 0) << "only the three kind names";
}

TEST(FanShapeModel, CurrenciesAreOrderedUsdHkdCnyOtherAndTheRestDropped) {
  const std::vector<AssetRatio> list{ratio(QStringLiteral("HKD"), 1, 40), ratio(QStringLiteral("EUR"), 1, 10),
                                     ratio(QStringLiteral("OTHER"), 1, 5), ratio(std::nullopt, 1, 5),
                                     ratio(QStringLiteral("USD"), 1, 30), ratio(QStringLiteral("CNY"), 1, 10)};
  EXPECT_EQ(codesOf(_orderByFormat(list)),
            (std::vector<QString>{"USD", "HKD", "CNY", "OTHER"}));
  EXPECT_TRUE(_assetRatioIsZero({}));
  EXPECT_TRUE(_assetRatioIsZero({ratio(QStringLiteral("USD"), 0, 0), ratio(QStringLiteral("HKD"), 0, 0)}));
  EXPECT_FALSE(_assetRatioIsZero({ratio(QStringLiteral("USD"), 0, 0), ratio(QStringLiteral("HKD"), std::nullopt, 0)}))
      << "a missing amount is not zero";
}

TEST(FanShapeModel, LegendTextsAndMasks) {
  const l10n::L10n t = l10n::L10n::load(QStringLiteral("zh_CN"));
  const TradeMainAssets main = kinds(-500, 1500, 500);
  const auto kind = _getWidgetList(FanShapeView::kind, {}, main, {.loggedIn = true, .hidden = false}, t);
  ASSERT_EQ(kind.size(), 3u) << "the kind view keeps its three items without ratios";
  EXPECT_EQ(kind[0], (AssetBlockModel{QStringLiteral("现金"), QStringLiteral("0.00%")}));
  EXPECT_EQ(kind[1], (AssetBlockModel{QStringLiteral("证券"), QStringLiteral("75.00%")}));
  EXPECT_EQ(kind[2], (AssetBlockModel{QStringLiteral("基金"), QStringLiteral("25.00%")}));
  const std::vector<AssetRatio> ordered{ratio(QStringLiteral("USD"), 1, 33.335), ratio(QStringLiteral("HKD"), 1, std::nullopt)};
  const auto currency = _getWidgetList(FanShapeView::currency, ordered, main, {true, false}, t);
  EXPECT_EQ(currency[0].value, QStringLiteral("33.34%"));
  EXPECT_EQ(currency[1].value, QStringLiteral("0.00%"));
  EXPECT_TRUE(_getWidgetList(FanShapeView::currency, {}, main, {true, false}, t).empty());
  for (const auto& item : _getWidgetList(FanShapeView::kind, {}, main, {.loggedIn = false, .hidden = true}, t)) {
    EXPECT_EQ(item.value, QStringLiteral("— —")) << "signed out wins over hidden";
  }
  for (const auto& item : _getWidgetList(FanShapeView::currency, ordered, main, {true, true}, t)) {
    EXPECT_EQ(item.value, QStringLiteral("* * * *"));
  }
  EXPECT_EQ(assetTitle(QStringLiteral("HKD"), t), QStringLiteral("港币"));
  EXPECT_EQ(assetTitle(QStringLiteral("OTHER"), t), QStringLiteral("其他"));
  EXPECT_EQ(assetTitle(QStringLiteral("EUR"), t), QStringLiteral("EUR"));
  const QColor text(Qt::darkGray);
  EXPECT_EQ(getBlockColor(QStringLiteral("美元"), ring(), text, t), QColor::fromRgba(0xFF00C0CC));
  EXPECT_EQ(getBlockColor(QStringLiteral("证券"), ring(), text, t), QColor::fromRgba(0xFF4DA3F8));
  EXPECT_EQ(getBlockColor(QStringLiteral("基金"), ring(), text, t), QColor::fromRgba(0xFFB884E6));
  EXPECT_EQ(getBlockColor(QStringLiteral("其他"), ring(), text, t), ring().other);
  EXPECT_EQ(getBlockColor(QStringLiteral("EUR"), ring(), text, t), text);
}

TEST(FanShapePainterTest, SegmentsFollowTheFirstCaseThatApplies) {
  const theme::FanShapeStyle& s = ring();
  using Segs = std::vector<FanShapeSegment>;
  const TradeMainAssets main = kinds(-500, 1500, 500);
  EXPECT_EQ(FanShapePainter(s, {FanShapeView::kind, {}, main, true}).segments(), (Segs{{100, s.empty}}));
  EXPECT_EQ(FanShapePainter(s, {FanShapeView::kind, {ratio(QStringLiteral("USD"), 0, 0)}, main, true}).segments(),
            (Segs{{100, s.empty}}));
  const std::vector<AssetRatio> held{ratio(QStringLiteral("HKD"), 10, 100)};
  EXPECT_EQ(FanShapePainter(s, {FanShapeView::currency, held, main, false}).segments(), (Segs{{100, s.dollar}}));
  EXPECT_EQ(FanShapePainter(s, {FanShapeView::kind, held, main, true}).segments(),
            (Segs{{0, s.dollar}, {75, s.hkd}, {25, s.cny}}));
  const std::vector<AssetRatio> ordered = _orderByFormat(
      {ratio(QStringLiteral("HKD"), 10, 50), ratio(QStringLiteral("EUR"), 10, 20), ratio(QStringLiteral("USD"), 10, 30)});
  const FanShapePainter currency(s, {FanShapeView::currency, ordered, main, true});
  EXPECT_EQ(currency.segments(), (Segs{{30, s.dollar}, {50, s.hkd}}));
  // The dropped entry leaves the ring open short of its end.
  const std::vector<FanShapeArc> arcs = currency.arcs();
  ASSERT_EQ(arcs.size(), 2u);
  const qreal sweep = FanShapePainter::sweepDegrees(s);
  EXPECT_NEAR(sweep, 214.47, 0.01);
  EXPECT_NEAR(arcs[1].start + arcs[1].sweep, sweep * 0.8, 1e-9);
  // Zero shares draw nothing; shares past 100 stop at the end of the sweep.
  const FanShapePainter over(s, {FanShapeView::currency, {ratio(QStringLiteral("USD"), 1, 80), ratio(QStringLiteral("HKD"), 1, 0),
                                                          ratio(QStringLiteral("CNY"), 1, 60)}, main, true});
  const std::vector<FanShapeArc> clipped = over.arcs();
  ASSERT_EQ(clipped.size(), 2u);
  EXPECT_NEAR(clipped[1].start + clipped[1].sweep, sweep, 1e-9);
  EXPECT_EQ(FanShapePainter::getPaint(s, u""), s.dollar);
  EXPECT_EQ(FanShapePainter::getPaint(s, u"基金"), s.cny);
  EXPECT_EQ(FanShapePainter::getPaint(s, u"其他"), s.other);
  EXPECT_EQ(FanShapePainter::getPaint(s, u"EUR"), s.other);
}

class FanShapeWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    AccountManager::shared().resetForTesting();
    core::AppStorage::instance().setFolder(dir.path());
    records = std::make_unique<main::test::ClickRecords>();
  }
  void TearDown() override {
    records.reset();
    AccountManager::shared().resetForTesting();
  }
  [[nodiscard]] std::vector<Json> switchClicks() const {
    std::vector<Json> out;
    for (const Json& detail : records->clicks()) {
      if (detail.value("key", std::string()) == "assetsDetailSwitchTab") out.push_back(detail);
    }
    return out;
  }

  qorvi::test::TempDir dir;
  std::unique_ptr<main::test::ClickRecords> records;
};

TEST_F(FanShapeWidgetTest, TheSwitchChangesTheViewAndReportsOncePerChange) {
  signIn(true);
  FanShapeDetailWidget w({ratio(QStringLiteral("HKD"), 10, 60), ratio(QStringLiteral("USD"), 10, 40)},
                         kinds(100, 300, 0), {.showTitle = true}, nullptr);
  w.resize(650, w.sizeHint().height());
  w.show();
  qorvi::test::drainEvents();
  w.switchView(0);
  qorvi::test::drainEvents();
  EXPECT_TRUE(switchClicks().empty()) << "the view already shown";
  QTest::mouseClick(w.switchButton(), Qt::LeftButton, {}, w.switchButton()->optionRect(1).center());
  qorvi::test::drainEvents();
  EXPECT_EQ(w.view(), FanShapeView::currency);
  EXPECT_EQ(w.switchFlags(), (std::array<bool, 2>{false, true}));
  ASSERT_EQ(switchClicks().size(), 1u);
  EXPECT_NE(switchClicks()[0].dump().find("币种"), std::string::npos);
  // The ordered list replaces the given one: the legend reads USD before HKD.
  ASSERT_EQ(w.legend().size(), 2u);
  EXPECT_EQ(w.legendTitle(0), QStringLiteral("美元"));
  EXPECT_EQ(w.legendColor(1), QColor::fromRgba(0xFF4DA3F8));
  QTest::mouseClick(w.switchButton(), Qt::LeftButton, {}, w.switchButton()->optionRect(1).center());
  w.setData({ratio(QStringLiteral("HKD"), 10, 60)}, kinds(100, 300, 0), false);
  qorvi::test::drainEvents();
  EXPECT_EQ(switchClicks().size(), 1u) << "the same view again, and a rebuild, report nothing";
  EXPECT_EQ(w.view(), FanShapeView::currency) << "the view survives the owner's rebuild";
  w.switchView(0);
  ASSERT_EQ(switchClicks().size(), 2u);
  EXPECT_NE(switchClicks()[1].dump().find("品类"), std::string::npos);
}

TEST_F(FanShapeWidgetTest, TheCentreShowsTheTotalOrTheUnlockButton) {
  signIn(true);
  TradeMainAssets main = kinds(100, 300, 0);
  main.mainAsset = 1234567.891;
  FanShapeDetailWidget w({ratio(QStringLiteral("HKD"), 10, 100)}, main, {}, nullptr);
  EXPECT_EQ(w.totalTitle(), QStringLiteral("等值总资产(USD)"));
  EXPECT_EQ(w.totalText(), QStringLiteral("1,234,567.89"));
  EXPECT_FALSE(w.showsUnlock());
  w.setData({ratio(QStringLiteral("HKD"), 10, 100)}, main, true);
  EXPECT_EQ(w.totalText(), QStringLiteral("* * * *"));
  for (const auto& item : w.legend()) EXPECT_EQ(item.value, QStringLiteral("* * * *"));
  signIn(false);
  qorvi::test::drainEvents();
  EXPECT_TRUE(w.showsUnlock()) << "the account's state is read again on its change";
  EXPECT_EQ(w.content().loggedIn, false);
  for (const auto& item : w.legend()) EXPECT_EQ(item.value, QStringLiteral("— —"));
  const FanShapePainter painter(ring(), w.content());
  EXPECT_EQ(painter.segments(), (std::vector<FanShapeSegment>{{100, ring().dollar}}));
  AccountManager::shared().updateCurrentAccount(nullptr);
  qorvi::test::drainEvents();
  EXPECT_EQ(w.totalTitle(), QStringLiteral("等值总资产(HKD)")) << "HKD without an account";
}

// The ring's top and sides lie on the paint area's middle, not at a fixed x.
TEST_F(FanShapeWidgetTest, TheRingIsCentredOnThePaintAreaAtEveryWidth) {
  signIn(true);
  for (int width : {650, 264}) {
    FanShapeDetailWidget w({ratio(QStringLiteral("USD"), 10, 100)}, kinds(100, 0, 0), {}, nullptr);
    w.resize(width, w.sizeHint().height());
    w.switchView(1);
    const QImage image = w.grab().toImage();
    const QRectF area = w.paintArea();
    const QPointF centre = area.topLeft() + FanShapePainter::centre(ring(), area.size());
    EXPECT_DOUBLE_EQ(centre.x(), width / 2.0);
    const QPoint top(int(centre.x()), int(area.top() + ring().top));
    EXPECT_TRUE(near(image.pixelColor(top), ring().dollar)) << width << " " << image.pixelColor(top).name().toStdString();
    for (int dx : {-1, 1}) {
      const QPoint side(int(centre.x() + dx * (ring().radius - 1)), int(centre.y()));
      EXPECT_TRUE(near(image.pixelColor(side), ring().dollar)) << width << " side " << dx;
    }
    // Straight below the centre is the gap.
    const QPoint gap(int(centre.x()), int(centre.y() + ring().radius));
    EXPECT_FALSE(near(image.pixelColor(gap), ring().dollar, 10)) << width;
  }
}

}  // namespace
}  // namespace qorvi::module::trade
