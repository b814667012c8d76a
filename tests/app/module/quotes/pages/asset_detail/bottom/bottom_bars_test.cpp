// The detail page's bottom bars against the simulated broker's watchlist: the
// follow toggle's state, add with the group chooser, remove, and one request
// for a double click; the shortcuts without a trading account; the trade
// buttons' callback; the regular-investment parameters.
#include "../detail_watchlist_sim_fixture.h"
#include "app/module/quotes/pages/asset_detail/bottom/action_item.h"
#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"
#include "app/module/quotes/pages/asset_detail/bottom/follow_btn.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/module/utils/watchlist/manager/watchlist_membership.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/table/table_elements.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using watchlist::WatchlistService;
using watchlist::test::settle;

const QString kFollowMobile = QStringLiteral("86-13800000011");

class BottomBarsTest : public detail_test::DetailWatchlistSimTest {
protected:
  BottomBarsTest() : DetailWatchlistSimTest(kFollowMobile, QStringLiteral("ua"), 2001, {"W1"}) {}

  void beforeSignIn() override {
    membership = new watchlist::WatchlistManagerMembership(QCoreApplication::instance());
    table::setWatchlistMembership(membership);
  }
  void SetUp() override {
    DetailWatchlistSimTest::SetUp();
    providers::AccountManager::Hooks hooks = providers::AccountManager::hooks();
    saved = hooks;
    hooks.showModalTradeLogin = [this](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
      ++tradeLogins;
      co_return false;
    };
    providers::AccountManager::setHooks(hooks);
    host = std::make_unique<overlay::OverlayHost>();
    host->resize(480, 400);
    host->show();
  }
  void TearDown() override {
    host.reset();
    providers::AccountManager::setHooks(saved);
    table::setWatchlistMembership(nullptr);
    delete membership;
    DetailWatchlistSimTest::TearDown();
  }

  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

  // A security's full bar with the investment item, shown 640 wide.
  static std::unique_ptr<AssetDetailBottomWidget> shownBar() {
    AssetDetailBottomWidget::Options o;
    o.symbol = QStringLiteral("00700.hk");
    o.showInvest = true;
    auto bar = std::make_unique<AssetDetailBottomWidget>(o);
    bar->resize(640, bar->sizeHint().height());
    bar->show();
    settle(100);
    return bar;
  }

  watchlist::WatchlistManagerMembership* membership = nullptr;
  providers::AccountManager::Hooks saved;
  int tradeLogins = 0;
  std::unique_ptr<overlay::OverlayHost> host;
};

TEST_F(BottomBarsTest, FollowShowsTheMembershipRemovesAndAddsWithTheGroupChooser) {
  auto* bar = new IndexAssetDetailBottomWidget(QStringLiteral("00700.hk"));
  host->setContent(bar);
  settle(100);
  FollowBtn* follow = bar->followButton();
  ASSERT_TRUE(follow->isFollowed());
  EXPECT_EQ(follow->item()->options().icon, FollowBtn::kFollowedGlyph);
  EXPECT_TRUE(follow->item()->options().selected);
  EXPECT_EQ(follow->item()->options().label, QStringLiteral("自选"));
  EXPECT_EQ(follow->width(), 40);

  const int removes = requestsTo(WatchlistService::kDelAssetPath);
  click(follow->item());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !follow->isBusy() && !follow->isFollowed(); }));
  EXPECT_EQ(requestsTo(WatchlistService::kDelAssetPath), removes + 1);
  EXPECT_EQ(follow->item()->options().icon, FollowBtn::kNotFollowedGlyph);
  EXPECT_FALSE(follow->item()->options().selected);

  const int adds = requestsTo(WatchlistService::kCreateAssetPath);
  click(follow->item());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !follow->isBusy() && follow->isFollowed(); }));
  EXPECT_EQ(requestsTo(WatchlistService::kCreateAssetPath), adds + 1);
  // The custom groups are offered right after the add.
  EXPECT_FALSE(host->entries(overlay::OverlayLayer::popover).empty());
}

TEST_F(BottomBarsTest, ADoubleClickWhileTheBrokerAnswersSendsOneRequest) {
  auto* bar = new IndexAssetDetailBottomWidget(QStringLiteral("00700.hk"));
  host->setContent(bar);
  settle(100);
  FollowBtn* follow = bar->followButton();
  ASSERT_TRUE(follow->isFollowed());
  book->delay(WatchlistService::kDelAssetPath, 300);
  const int removes = requestsTo(WatchlistService::kDelAssetPath);
  click(follow->item());
  QTest::qWait(50);
  click(follow->item());
  EXPECT_TRUE(follow->isBusy());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !follow->isBusy(); }));
  settle(400);
  EXPECT_EQ(requestsTo(WatchlistService::kDelAssetPath), removes + 1);
  EXPECT_FALSE(follow->isFollowed());
}

TEST_F(BottomBarsTest, ShortcutsWithoutATradingAccountOnlyAskForTheTradeLogin) {
  QList<bool> trades;
  AssetDetailBottomWidget::Options o;
  o.symbol = QStringLiteral("00700.hk");
  o.onTrade = [&trades](bool sell) { trades << sell; };
  o.showInvest = true;
  auto* bar = new AssetDetailBottomWidget(o);
  host->setContent(bar);
  settle(100);
  EXPECT_EQ(bar->tradeButton()->width(), 246);
  EXPECT_EQ(bar->positionItem()->options().label, QStringLiteral("持仓"));
  EXPECT_EQ(bar->orderItem()->options().label, QStringLiteral("订单"));
  ASSERT_NE(bar->investItem(), nullptr);
  EXPECT_EQ(bar->investItem()->options().label, QStringLiteral("定投"));
  EXPECT_EQ(bar->investItem()->options().svgAsset, QStringLiteral("assets/icons/asset_dingtou.svg"));

  ASSERT_FALSE(providers::AccountManager::shared().isAccountLogin());
  for (ActionItem* item : {bar->positionItem(), bar->orderItem(), bar->investItem()}) click(item);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tradeLogins == 3; }));

  // The trade buttons hand the side to the page.
  click(bar->tradeButton()->buyButton());
  click(bar->tradeButton()->sellButton());
  EXPECT_EQ(trades, (QList<bool>{false, true}));

  // The investment goes when the page stops offering it; the follow item stays last.
  o.showInvest = false;
  bar->setOptions(o);
  EXPECT_EQ(bar->investItem(), nullptr);
  EXPECT_GT(bar->followButton()->x(), bar->orderItem()->x());
}

TEST_F(BottomBarsTest, BothBarsDrawnInBothThemes) {
  theme::AppTheme& t = theme::AppTheme::instance();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    t.setThemeType(*type);
    const theme::DetailBottomBarStyle s = theme::AssetDetailPartsStyles::build(t.color()).bottomBar;
    const std::unique_ptr<AssetDetailBottomWidget> shown = shownBar();
    AssetDetailBottomWidget& bar = *shown;
    ASSERT_EQ(bar.height(), 80);
    QImage image = bar.grab().toImage();
    const auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(&bar, QPoint(0, 0)), w->size()); };
    const auto inked = [&](const QRect& area) {
      return area.width() * area.height() - qorvi::test::countNear(image, area, s.background, 150);
    };
    EXPECT_EQ(qorvi::test::countNear(image, QRect(320, 0, 1, 1), s.dividerColor, 40), 1);
    EXPECT_GT(inked(rectOf(bar.tradeButton())), 500);
    // Every shortcut shows its drawing and label; only the followed one in the primary colour.
    for (QWidget* item : {static_cast<QWidget*>(bar.positionItem()), static_cast<QWidget*>(bar.orderItem()),
                          static_cast<QWidget*>(bar.investItem()), static_cast<QWidget*>(bar.followButton())}) {
      EXPECT_GT(inked(rectOf(item)), 30) << item->metaObject()->className();
    }
    ASSERT_TRUE(bar.followButton()->isFollowed());
    EXPECT_GT(qorvi::test::countNear(image, rectOf(bar.followButton()), s.selectedFg, 60), 10);
    EXPECT_EQ(qorvi::test::countNear(image, rectOf(bar.positionItem()), s.selectedFg, 30), 0);
    // The items sit right of the trade button, in order.
    EXPECT_LT(bar.tradeButton()->geometry().right(), bar.positionItem()->x());
    EXPECT_LT(bar.positionItem()->x(), bar.orderItem()->x());
    EXPECT_LT(bar.orderItem()->x(), bar.investItem()->x());
    EXPECT_LT(bar.investItem()->x(), bar.followButton()->x());

    IndexAssetDetailBottomWidget index(QStringLiteral("00700.hk"));
    index.resize(640, index.sizeHint().height());
    index.show();
    settle(50);
    image = index.grab().toImage();
    const QRect follow(index.followButton()->mapTo(&index, QPoint(0, 0)), index.followButton()->size());
    EXPECT_EQ(follow.width(), 40);
    EXPECT_NEAR(follow.center().x(), 320, 1);
    EXPECT_GT(qorvi::test::countNear(image, follow, s.selectedFg, 60), 10);
    EXPECT_EQ(qorvi::test::countNear(image, QRect(0, 0, 640, 80).adjusted(0, 1, 0, 0), s.selectedFg, 30),
              qorvi::test::countNear(image, follow, s.selectedFg, 30));
  }
  t.setThemeType(theme::pcLightTheme());
}

// A language switch while the bar is shown relabels all of it, the trade
// buttons included, and a switch back restores it.
TEST_F(BottomBarsTest, EveryLabelFollowsALanguageSwitch) {
  l10n::L10nProvider& provider = l10n::L10nProvider::shared();
  provider.setLocale(l10n::AppLocale::zhCN());
  const std::unique_ptr<AssetDetailBottomWidget> shown = shownBar();
  AssetDetailBottomWidget& bar = *shown;
  const QStringList simplified{QStringLiteral("买入"), QStringLiteral("卖出"), QStringLiteral("持仓"),
                               QStringLiteral("订单"), QStringLiteral("定投"), QStringLiteral("自选")};
  const QStringList traditional{QStringLiteral("買入"), QStringLiteral("賣出"), QStringLiteral("持倉"),
                                QStringLiteral("訂單"), QStringLiteral("定投"), QStringLiteral("自選")};
  struct Step {
    l10n::AppLocale locale;
    const QStringList* shown;
    const QStringList* gone;
  };
  for (const Step& step : {Step{l10n::AppLocale::zhCN(), &simplified, nullptr},
                           Step{l10n::AppLocale::zhHK(), &traditional, &simplified},
                           Step{l10n::AppLocale::zhCN(), &simplified, &traditional}}) {
    provider.setLocale(step.locale);
    settle(50);
    const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&bar));
    for (const QString& text : *step.shown) EXPECT_TRUE(painted.contains(text)) << text.toStdString();
    if (!step.gone) continue;
    for (const QString& text : *step.gone) {
      if (!step.shown->contains(text)) EXPECT_FALSE(painted.contains(text)) << text.toStdString();
    }
  }
}

TEST(BottomBarInvest, ParametersNameTheMarketAndTheCode) {
  const struct {
    const char* symbol;
    const char* market;
    const char* code;
  } cases[] = {{"00700.hk", "HK", "00700"}, {"AAPL.us", "US", "AAPL"}, {"600000.sh", "SH", "600000"},
               {"000001.SZ", "SZ", "000001"}, {"7203.jp", "", "7203"}, {"00700", "", "00700"}};
  for (const auto& c : cases) {
    const Json p = AssetDetailBottomWidget::investParameters(QString::fromLatin1(c.symbol));
    EXPECT_EQ(p.value("market", "?"), c.market) << c.symbol;
    EXPECT_EQ(p.value("stockCode", "?"), c.code) << c.symbol;
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
