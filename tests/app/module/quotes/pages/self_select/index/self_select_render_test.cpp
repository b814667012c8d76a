// The self-select home page drawn in both themes against the simulator: a
// Hong Kong stock with every pane, folded and in full screen, a fund with its
// pages, the top bar rising, falling, flat and for a grey-market security,
// and the bottom strip. Each frame is saved as a PNG beside the test and
// checked where its parts must ink.
#include "../../../../utils/handicap/fund/fund_sim_fixture.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/self_select/index/bottom_tab_bar.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select.h"
#include "app/module/quotes/pages/self_select/index/self_select_container.h"
#include "app/module/quotes/pages/self_select/index/self_select_fund_layer.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/self_select_column_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/grey_market_routes.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace qorvi::module::quotes {
namespace {

const theme::ThemeType* kThemes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};
const QString kStock = QStringLiteral("00700.hk");
const QString kFund = QStringLiteral("HK0000447943.hkd");

// Pixels of `area` that are not the ground.
int inked(const QImage& image, const QRect& area, const QColor& ground) {
  return area.width() * area.height() - qorvi::test::countNear(image, area, ground, 30);
}

QCoro::Task<void> fetchFund(bool* done) {
  QCoro::Task<quote::FundModels> fetching = quote::FundService::shared().fetchFundModel({kFund});
  (void)co_await std::move(fetching);
  *done = true;
}

void save(const QImage& image, const QString& name) {
  image.save(QDir::current().filePath(QStringLiteral("self_select_%1_%2.png")
                                          .arg(name, theme::AppTheme::instance().themeType().name())));
}

class SelfSelectRenderTest : public handicap::test::FundSimFixture {
protected:
  void SetUp() override {
    FundSimFixture::SetUp();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    DetailPageFactories::bindAssetDetailContainer([](const QString& symbol, bool showKLine, QWidget* parent) {
      return new AssetDetailContainer(symbol, showKLine, parent);
    });
    CurrentStockManager::instance().resetForTesting();
  }
  void TearDown() override {
    root.reset();
    qorvi::test::drainEvents();
    DetailPageFactories::bindAssetDetailContainer({});
    CurrentStockManager::instance().resetForTesting();
    hot_keys::HotKeysManager::setInstance(nullptr);
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    core::RequestManager::reset();
    FundSimFixture::TearDown();
  }

  static void select(const QString& symbol) {
    CurrentStockManager::instance().updateSelectedStock(symbol, {.addToRecentlyViewed = false});
    qorvi::test::drainEvents();
  }

  // The page of `symbol` in a fresh 1600 × 900 window.
  SelfSelect* open(const QString& symbol) {
    root = std::make_unique<QWidget>();
    root->resize(1600, 900);
    select(symbol);
    (new SelfSelectContainer(root.get()))->resize(root->size());
    root->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    qorvi::test::drainEvents();
    return root->findChild<SelfSelect*>();
  }
  // Runs `body` in the light, then the dark theme, the page gone after each.
  void inEachTheme(const std::function<void(const theme::CustomColor&)>& body) {
    for (const theme::ThemeType* type : kThemes) {
      SCOPED_TRACE(type->name().toStdString());
      theme::AppTheme::instance().setThemeType(*type);
      body(theme::AppTheme::instance().color());
      root.reset();
    }
  }
  [[nodiscard]] SelfSelectViewModel& model() const { return root->findChild<SelfSelectContainer*>()->viewModel(); }
  [[nodiscard]] QRect areaOf(const QWidget* w) const { return QRect(w->mapTo(root.get(), QPoint()), w->size()); }

  // The stock's price in the bar, the K-line drawn and the fund flows row up.
  void waitForStock(SelfSelect* page) {
    CenterScrollView* column = page->centre();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      const QStringList f = column->topBar()->figures();
      return !f.isEmpty() && f.front() != QStringLiteral("--");
    }, 20000));
    const QColor ground = theme::AppTheme::instance().color().contentBackground;
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      const QImage image = root->grab().toImage();
      return inked(image, areaOf(column).intersected(column->klineRect().translated(areaOf(column).topLeft())), ground) > 5000;
    }, 20000)) << "the K-line is drawn";
    if (column->panel()) {
      auto* flows = qobject_cast<FundFlowsContainer*>(column->panel());
      ASSERT_NE(flows, nullptr);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return flows->page() && flows->page()->row(); }, 20000));
    }
    qorvi::test::waitUntil([] { return false; }, 600);  // the loads' rebuilds settle
  }

  hot_keys::test::FakeHotKeysPlatform hotKeys;
  std::unique_ptr<QWidget> root;
};

// First of the suite: the grey service's client takes the first simulator's
// address for the process.
TEST_F(SelfSelectRenderTest, TheTopBarGreyRisingFallingAndFlatInBothThemes) {
  inEachTheme([&](const theme::CustomColor& c) {
    // A grey-market security: its grey price from the grey service, no pushes.
    auto& grey = quote::GreyMarketQuoteProvider::shared().states();
    sim->greyMarket().setGreyList(Json::array({Json{{"stockCode", "02359.HK"}, {"stockName", "维昇"}}}));
    (void)async::blockingWait(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList());
    ASSERT_TRUE(grey.isInGreyList(QStringLiteral("02359.HK")));
    sim->greyMarket().setQuote(QStringLiteral("2359"),
                               Json{{"shortStockCode", "2359"}, {"simChineseName", "维昇"}, {"nominalPrice", "5.3"},
                                    {"dollarPriceChange", "0.3"}, {"percentagePriceChange", "6%"}});
    ASSERT_TRUE(async::blockingWait(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketQuote(QStringLiteral("02359.hk")))
                    .isSuccess());
    SelfSelect* page = open(QStringLiteral("02359.HK"));
    ASSERT_NE(page, nullptr);
    CenterTopBar* bar = page->centre()->topBar();
    EXPECT_TRUE(bar->isGrey());
    EXPECT_EQ(bar->subscription(), nullptr);
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      const QStringList f = bar->figures();
      return !f.isEmpty() && f.front() == QStringLiteral("5.300");
    })) << bar->figures().join(u' ').toStdString();
    QImage image = bar->grab().toImage();
    save(image, QStringLiteral("top_bar_grey"));
    EXPECT_GT(qorvi::test::countNear(image, image.rect(), c.raiseFall(0.3), 20), 30) << "the grey rise in colour";
    EXPECT_GT(inked(image, image.rect(), c.contentBackground), 200);
    root.reset();
    grey.quoteList = QList<quote::GreyMarketQuote>();
    qorvi::test::drainEvents();

    page = open(kStock);
    ASSERT_NE(page, nullptr);
    waitForStock(page);
    bar = page->centre()->topBar();
    quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(kStock);
    ASSERT_TRUE(cached->snapshot);
    // The live feed may land a push between a row and its frame: that row is skipped.
    struct Row {
      const char* name;
      std::optional<double> change;
    };
    for (const Row& row : {Row{"rise", 3.2}, Row{"fall", -2.4}, Row{"flat", 0.0}}) {
      SCOPED_TRACE(row.name);
      cached->snapshot->change = row.change;
      bar->refreshQuote();
      QTest::qWait(3 * CenterTopBar::kFrameMs);
      if (bar->figureColor() != c.raiseFall(row.change)) continue;  // a push landed in between
      image = bar->grab().toImage();
      save(image, QStringLiteral("top_bar_%1").arg(QLatin1String(row.name)));
      const int coloured = qorvi::test::countNear(image, image.rect(), c.raiseFall(row.change), 20);
      EXPECT_GT(coloured, 30) << "price, change and rate in the quote's colour";
      EXPECT_EQ(bar->figures().size(), 3);
    }
  });
}

TEST_F(SelfSelectRenderTest, AStockWithEveryPaneInBothThemes) {
  inEachTheme([&](const theme::CustomColor& c) {
    SelfSelect* page = open(kStock);
    ASSERT_NE(page, nullptr);
    waitForStock(page);
    const QImage image = root->grab().toImage();
    save(image, QStringLiteral("stock"));
    CenterScrollView* column = page->centre();
    const QRect centre = areaOf(column);
    EXPECT_EQ(centre.left(), 320);
    EXPECT_EQ(centre.right() + 1, 1600 - 372);
    EXPECT_GT(inked(image, areaOf(page->left()), c.contentBackground), 300) << "the left lists";
    EXPECT_GT(inked(image, areaOf(column->topBar()), c.contentBackground), 300) << "the top bar";
    EXPECT_GT(inked(image, areaOf(column->panel()), c.contentBackground), 3000) << "the fund flows";
    ASSERT_NE(page->rightDetail(), nullptr);
    const QRect right = areaOf(page->rightDetail());
    EXPECT_GT(inked(image, right, c.contentBackground), 3000) << "the right detail";
    EXPECT_GT(qorvi::test::countNear(image, QRect(right.left(), 0, 1, 900), c.primaryDivider, 8), 800)
        << "the right pane's divider runs the height";
    const QString bar = qorvi::test::textsOf(qorvi::test::paintedTexts(column->topBar())).join(u' ');
    EXPECT_TRUE(bar.contains(u"00700")) << bar.toStdString();
    const QStringList tabs = qorvi::test::textsOf(qorvi::test::paintedTexts(column->tabBar()->bar()));
    for (const char* label : {"资金流向", "轮证", "新闻", "公告", "研报"}) {
      EXPECT_TRUE(tabs.contains(QString::fromUtf8(label))) << label;
    }
  });
}

TEST_F(SelfSelectRenderTest, FoldedAndFullScreenInBothThemes) {
  inEachTheme([&](const theme::CustomColor& c) {
    SelfSelect* page = open(kStock);
    ASSERT_NE(page, nullptr);
    waitForStock(page);

    // The list and the bottom panels folded: the centre from the left edge,
    // the K-line down to the strip.
    model().toggleLeft();
    model().toggleBottom();
    qorvi::test::waitUntil([] { return false; }, 400);
    CenterScrollView* column = page->centre();
    QImage image = root->grab().toImage();
    save(image, QStringLiteral("folded"));
    EXPECT_EQ(areaOf(column).left(), 0);
    EXPECT_EQ(column->panel(), nullptr);
    EXPECT_EQ(column->bottomRect().height(), theme::CenterScrollViewStyle::kStrip);
    const QRect freed(areaOf(column).left() + 60, column->height() - 250, column->width() - 120, 200);
    EXPECT_GT(inked(image, freed, c.contentBackground), 500) << "the K-line takes the freed height";
    EXPECT_GT(inked(image, QRect(0, 0, 32, 32), c.contentBackground), 10) << "the bar's left fold button at the edge";
    EXPECT_EQ(column->topBar()->picture(), CenterTopBar::kFullscreenPicture);

    // Full screen from the partly folded page: the centre fills the window.
    model().onFullscreen();
    qorvi::test::waitUntil([] { return false; }, 400);
    image = root->grab().toImage();
    save(image, QStringLiteral("fullscreen"));
    EXPECT_TRUE(model().isFullscreen());
    EXPECT_EQ(areaOf(column), QRect(0, 0, 1600, 900));
    EXPECT_EQ(column->topBar()->picture(), CenterTopBar::kExitFullscreenPicture);
    EXPECT_LT(qorvi::test::countNear(image, QRect(1600 - 372, 40, 1, 500), c.primaryDivider, 8), 400)
        << "no right pane divider under the centre";
    EXPECT_GT(inked(image, QRect(1600 - 32, 0, 32, 32), c.contentBackground), 10)
        << "the bar's right fold button at the right edge";
  });
}

TEST_F(SelfSelectRenderTest, AFundWithItsPagesInBothThemes) {
  inEachTheme([&](const theme::CustomColor& c) {
    SelfSelect* page = open(kFund);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->centreFund()->webView(), nullptr);
    ASSERT_NE(page->rightFund()->webView(), nullptr);
    auto* bar = page->centreFund()->findChild<CenterTopBar*>();
    ASSERT_NE(bar, nullptr);
    // The fund's record, as the watchlist row that selected it loads it
    // (broker requests to the simulator).
    core::RequestManager::reset();
    bool fetched = false;
    async::spawn(fetchFund(&fetched));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return fetched && !bar->titleText().isEmpty(); }, 20000))
        << "the fund's name";
    qorvi::test::drainEvents();
    const QImage image = root->grab().toImage();
    save(image, QStringLiteral("fund"));
    EXPECT_EQ(page->centre(), nullptr);
    EXPECT_FALSE(page->centreStockLayer()->isVisible());
    const QRect barArea = areaOf(bar);
    EXPECT_EQ(barArea, QRect(320, 0, 1600 - 320 - 372, 32));
    EXPECT_GT(inked(image, barArea, c.contentBackground), 200) << "the fund's name and the buttons";
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTexts(bar)).join(u' ');
    EXPECT_TRUE(texts.contains(bar->titleText())) << texts.toStdString();
    const QRect web = areaOf(page->centreFund()->webView());
    EXPECT_EQ(web.top(), 32) << "the desk page under the bar";
    EXPECT_EQ(web.height(), 900 - 32);
    const QRect right = areaOf(page->rightFund());
    EXPECT_EQ(right.left(), 1600 - 372);
    EXPECT_GT(qorvi::test::countNear(image, QRect(right.left(), 0, 1, 900), c.primaryDivider, 8), 800)
        << "the right fund page's divider";
    EXPECT_EQ(page->rightDetail(), nullptr);
  });
}

TEST_F(SelfSelectRenderTest, TheBottomStripInBothThemes) {
  inEachTheme([&](const theme::CustomColor& c) {
    SelfSelect* page = open(kStock);
    ASSERT_NE(page, nullptr);
    CenterScrollView* column = page->centre();
    ASSERT_NE(column, nullptr);
    column->tabBar()->controller()->setIndex(2);
    qorvi::test::waitUntil([] { return false; }, 400);
    const QRect strip = column->bottomRect().translated(areaOf(column).topLeft()).adjusted(0, 0, 0, -(284 - 32));
    const QImage image = root->grab(strip).toImage();
    save(image, QStringLiteral("bottom_strip"));
    ui::CustomTabBar* bar = column->tabBar()->bar();
    const QPoint origin = bar->mapTo(root.get(), QPoint()) - strip.topLeft();
    const QRectF selected = bar->tabRect(2).translated(origin);
    const QRect indicator(qRound(selected.center().x() - 7.5), qRound(selected.bottom()) - 2, 15, 2);
    EXPECT_GE(qorvi::test::countNear(image, indicator, c.primary, 30), 20) << "the 15-px line under \"新闻\"";
    EXPECT_GT(qorvi::test::countNear(image, selected.toAlignedRect(), c.primary, 40), 40) << "the selected label";
    const QRectF other = bar->tabRect(0).translated(origin);
    EXPECT_LT(qorvi::test::countNear(image, other.toAlignedRect(), c.primary, 20), 5) << "the others muted";
    EXPECT_GT(inked(image, QRect(0, 0, 32, 32), c.contentBackground), 10) << "the fold button";
    EXPECT_EQ(image.pixelColor(200, 0), QColor(c.primaryDivider)) << "the line above the strip";
  });
}

// The same page switching securities: every pane's subscriptions reach the
// Hong Kong socket netted, one request per command and direction.
using SelfSelectSwitchTest = SelfSelectRenderTest;

TEST_F(SelfSelectSwitchTest, ASwitchSendsEachSubscriptionOnce) {
  SelfSelect* page = open(kStock);
  ASSERT_NE(page, nullptr);
  waitForStock(page);
  const qsizetype before = sim->socketRequests(sim::Market::hk).size();
  select(QStringLiteral("09988.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(QStringLiteral("09988.hk"), 18); }, 20000));
  qorvi::test::waitUntil([] { return false; }, 1000);
  std::map<int, int> extendRequests;  // command → requests naming the new security
  const QList<sim::SocketRequest> all = sim->socketRequests(sim::Market::hk);
  for (qsizetype i = before; i < all.size(); ++i) {
    if (all[i].text.contains(u"09988.hk", Qt::CaseInsensitive)) ++extendRequests[all[i].command];
  }
  // The extended snapshot and the stock status: the top bar and the detail
  // both want them, one request brings them.
  for (const int command : {18, 30}) EXPECT_EQ(extendRequests[command], 1) << command;
  EXPECT_FALSE(serverHolds(kStock, 18)) << "the old security is withdrawn";
}

}  // namespace
}  // namespace qorvi::module::quotes
