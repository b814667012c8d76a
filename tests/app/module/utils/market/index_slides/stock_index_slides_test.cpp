// The index carousel against the simulator: pages and marks by the number
// of securities, the two carousels following each other's swipes but not
// their owner's moves, the card taps that hide and show the charts, a
// security without a quote, a push restarting a card's tint fade, a quote
// reset fetching again, the cards' subscriptions through the page's
// collection, and the mini chart's tap.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/market/index_cards_page.h"
#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/carousel/carousel.h"
#include "app_theme/app_theme.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "simulator/http_reply.h"
#include "simulator/simulator.h"
#include "support/test_support.h"
#include "app/widgets/widget_events.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::market {
namespace {

using quote::test::LiveQuoteSimFixture;
using sim::FeedKind;
using sim::Market;

const QStringList kHongKong{QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"), QStringLiteral("HSTECH.HK")};
const QStringList kStockConnect{QStringLiteral("000001.sh"), QStringLiteral("399001.sz"), QStringLiteral("399006.sz"),
                                QStringLiteral("000300.sh"), QStringLiteral("399005.sz"), QStringLiteral("000016.sh")};

class StockIndexSlidesTest : public LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    host.resize(375, 400);
    new QVBoxLayout(&host);
    host.layout()->setContentsMargins(0, 0, 0, 0);
  }
  void TearDown() override {
    delete slides;
    collection.reset();
    LiveQuoteSimFixture::TearDown();
  }

  StockIndexSlides* make(const QStringList& symbols, StockIndexSlidesType type = StockIndexSlidesType::index) {
    slides = new StockIndexSlides(collection.get(), symbols, type, &controller, &host);
    host.layout()->addWidget(slides);
    host.show();
    test::drainEvents();
    return slides;
  }

  // A pointer event for `on` at `x` of the host: the pointer stays where it
  // is on screen while the row under it moves.
  void send(QWidget* on, QEvent::Type type, QPointF atHost, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, on->mapFrom(&host, atHost), host.mapTo(host.window(), atHost), host.mapToGlobal(atHost),
                  button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &e);
  }

  // A sideways mouse drag past half a page over `row`'s current page, at rest when released.
  void swipe(ui::Carousel* row, bool forward) {
    QWidget* page = row->page(row->currentPage());
    const qreal y = row->mapTo(&host, QPoint(0, 20)).y();
    const qreal from = forward ? 330 : 40;
    const qreal to = forward ? 40 : 330;
    send(page, QEvent::MouseButtonPress, {from, y}, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i) send(page, QEvent::MouseMove, {from + (to - from) * i / 5, y}, Qt::NoButton, Qt::LeftButton);
    QTest::qWait(150);
    send(page, QEvent::MouseButtonRelease, {to, y}, Qt::LeftButton, Qt::NoButton);
  }

  void tapCard(int entry) {
    IndexCardsPage* page = slides->cardPage(entry / 3);
    ASSERT_NE(page, nullptr);
    test::sendClick(page, page->cardRect(entry).center());
  }

  int pushIndex(const QString& symbol, double last, double change, int minutesAhead) {
    return feed->pushKind(Market::hk, FeedKind::indexQuote, symbol,
                          {{"last", last}, {"change", change}, {"changeRate", change / (last - change) * 100},
                           {"time", hkTimeAhead(minutesAhead).toStdString()}});
  }

  QWidget host;
  std::unique_ptr<ObserverCollection> collection = std::make_unique<ObserverCollection>();
  IndexSlidesController controller;
  StockIndexSlides* slides = nullptr;
};

TEST_F(StockIndexSlidesTest, PagesAndMarksFollowTheNumberOfSecurities) {
  make(kStockConnect);
  EXPECT_EQ(slides->pageCount(), 2);
  EXPECT_TRUE(slides->marksShown());
  EXPECT_EQ(slides->cardCarousel()->count(), 2);
  EXPECT_EQ(slides->klineCarousel()->count(), 6);
  EXPECT_EQ(slides->cardPage(1)->count(), 3);
  delete slides;
  slides = nullptr;
  make(kHongKong);
  EXPECT_EQ(slides->pageCount(), 1);
  EXPECT_FALSE(slides->marksShown());
  // The cards keep the fixed names of the indexes.
  EXPECT_EQ(slides->valuesOf(0).name, QStringLiteral("恒生指数"));
}

TEST_F(StockIndexSlidesTest, TheCarouselsFollowEachOthersSwipesButNotTheirOwnersMoves) {
  make(kStockConnect);
  ASSERT_TRUE(slides->showKline());
  swipe(slides->cardCarousel(), true);
  ASSERT_TRUE(test::waitUntil([&] { return !slides->cardCarousel()->isMoving() && !slides->klineCarousel()->isMoving(); }));
  EXPECT_EQ(slides->currentPage(), 1);
  EXPECT_EQ(slides->klineCarousel()->currentPage(), 3);
  EXPECT_EQ(slides->selectedIndex(), 3);
  EXPECT_TRUE(slides->valuesOf(3).selected);
  // An owner's move of the cards leaves the charts where they are.
  slides->cardCarousel()->animateToPage(0);
  ASSERT_TRUE(test::waitUntil([&] { return !slides->cardCarousel()->isMoving(); }));
  EXPECT_EQ(slides->currentPage(), 0);
  EXPECT_EQ(slides->selectedIndex(), 3);
  // A chart swiped to an entry of another page turns the cards.
  swipe(slides->klineCarousel(), true);
  ASSERT_TRUE(test::waitUntil([&] { return slides->selectedIndex() == 4 && !slides->cardCarousel()->isMoving(); }));
  EXPECT_EQ(slides->currentPage(), 1);
}

TEST_F(StockIndexSlidesTest, TappingTheSelectedCardHidesTheChartsAndAnyCardShowsThemAgain) {
  make(kHongKong);
  ASSERT_TRUE(slides->klineCarousel()->isVisible());
  tapCard(0);
  EXPECT_FALSE(slides->showKline());
  EXPECT_FALSE(slides->klineCarousel()->isVisible());
  EXPECT_FALSE(slides->valuesOf(0).showArrow);
  tapCard(2);
  EXPECT_TRUE(slides->showKline());
  EXPECT_TRUE(slides->klineCarousel()->isVisible());
  EXPECT_EQ(slides->klineCarousel()->currentPage(), 2);
  EXPECT_EQ(slides->selectedIndex(), 2);
  tapCard(1);
  EXPECT_TRUE(slides->showKline());
  EXPECT_EQ(slides->selectedIndex(), 1);
  // The selected card's tint is the stronger one.
  EXPECT_EQ(slides->valuesOf(1).bgColor.alpha(), 20);
  EXPECT_EQ(slides->valuesOf(0).bgColor.alpha(), 7);
}

TEST_F(StockIndexSlidesTest, ASecurityWithoutAQuoteShowsItsNameAndEmptyFiguresInTheFlatColour) {
  // Nothing comes over HTTP, however often the page asks again on a loaded
  // machine, and the page holds no subscription.
  for (int i = 0; i < 100; ++i) sim->enqueue(QStringLiteral("/v3/index/quote"), sim::HttpReply::gateway(502));
  collection->unsubscribeAll();
  make(kHongKong);
  ASSERT_TRUE(test::waitUntil([&] { return slides->rebuilds() > 0; }));
  const IndexCard& card = *slides->cards()[1];
  EXPECT_EQ(card.values().name, QStringLiteral("国企指数"));
  EXPECT_EQ(card.lastText(), QStringLiteral("--"));
  EXPECT_EQ(card.changeText(), QStringLiteral("--"));
  EXPECT_EQ(card.changeRateText(), QStringLiteral("0.00%"));
  EXPECT_EQ(card.values().color, theme::AppTheme::of(slides).color().flat);
}

TEST_F(StockIndexSlidesTest, APushOfTheLastPriceRestartsTheTintFadeAndFollowsTheChange) {
  make(kHongKong);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("HSI.HK"), 20); }));
  const qint64 settled = clock::defaultClock().monotonicMs() + 2000;
  ASSERT_TRUE(test::waitUntil([&] { return !slides->cards()[0]->isFading(clock::defaultClock().monotonicMs()); }));
  (void)settled;
  ASSERT_GE(pushIndex(QStringLiteral("HSI.HK"), 18'000, -120, 5), 1);
  ASSERT_TRUE(test::waitUntil([&] { return slides->cards()[0]->lastText() == QStringLiteral("18000.00"); }));
  const IndexCard& card = *slides->cards()[0];
  EXPECT_LT(card.fade(clock::defaultClock().monotonicMs()), 0.5);
  EXPECT_EQ(card.changeText(), QStringLiteral("-120.00"));
  EXPECT_EQ(card.values().color, theme::AppTheme::of(slides).color().raiseFall(-120.0));
  // A change of selection keeps the fade where it is.
  const double before = card.fade(clock::defaultClock().monotonicMs());
  tapCard(1);
  EXPECT_GE(card.fade(clock::defaultClock().monotonicMs()), before);
}

TEST_F(StockIndexSlidesTest, AQuoteResetFetchesTheQuotesAgain) {
  make(kHongKong);
  const QString path = QStringLiteral("/v3/index/quote");
  ASSERT_TRUE(test::waitUntil([&] { return sim->requests(path).size() >= 1; }));
  const qsizetype before = sim->requests(path).size();
  sim->push(Market::hk, sim::SocketFrame::bytes(sim::feed_frames::quoteReset()));
  ASSERT_TRUE(test::waitUntil([&] { return sim->requests(path).size() > before; }));
  // The page's refresh does the same and completes once the cards show it.
  const int rebuilds = slides->rebuilds();
  async::blockingWait(controller.refreshIndex());
  EXPECT_GT(slides->rebuilds(), rebuilds);
}

TEST_F(StockIndexSlidesTest, TheCardsSubscribeThroughThePagesCollectionOnly) {
  make(kHongKong);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("HSTECH.HK"), 20); }));
  // The page hides: the cards leave with the collection, the charts by the controller.
  collection->unsubscribeAll();
  controller.stopKlineSubscribe();
  ASSERT_TRUE(test::waitUntil([&] { return !serverHolds(QStringLiteral("HSI.HK"), 20); }));
  EXPECT_FALSE(serverHolds(QStringLiteral("HSTECH.HK"), 20));
  collection->subscribeAll();
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("HSI.HK"), 20); }));
  controller.startKlineSubscribe();
  // Gone with the carousel.
  delete slides;
  slides = nullptr;
  ASSERT_TRUE(test::waitUntil([&] { return !serverHolds(QStringLiteral("HSI.HK"), 20); }));
  EXPECT_TRUE(collection->observers().empty());
}

TEST_F(StockIndexSlidesTest, EtfCardsHoldSnapshots) {
  make({QStringLiteral("02800.hk"), QStringLiteral("02828.hk")}, StockIndexSlidesType::etf);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("02800.hk"), 1); }));
  EXPECT_FALSE(serverHolds(QStringLiteral("02800.hk"), 20));
  EXPECT_EQ(slides->klines(0)->targetType(), core::AssetTargetType::etf);
}

// A tap on a mini chart opens the security's detail page.
class KLinesTapTest : public StockIndexSlidesTest {
protected:
  class Routes final : public controller::Module {
  public:
    explicit Routes(QList<QVariantMap>& pushed) {
      controller::PageOptions options;
      options.arguments = controller::ArgumentKind::map;
      define(QStringLiteral("/asset_detail"), [&pushed](QWidget* parent, const controller::RouteArguments& args) {
        pushed << args.map();
        return new QLabel(parent);
      }, options);
    }
  };

  void SetUp() override {
    StockIndexSlidesTest::SetUp();
    modules->define(QStringLiteral("/quotes"), std::make_shared<Routes>(pushed));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
  }
  void TearDown() override {
    navigator.reset();
    controller::AppController::resetInstance();
    StockIndexSlidesTest::TearDown();
  }

  QList<QVariantMap> pushed;
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  std::unique_ptr<navigator::Navigator> navigator;
};

TEST_F(KLinesTapTest, ATapOnAChartOpensItsDetailPage) {
  make(kHongKong);
  KLines* chart = slides->klines(0);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->chart()->params().symbol, QStringLiteral("HSI.HK"));
  EXPECT_TRUE(chart->chart()->params().isTimeSharing);
  EXPECT_EQ(chart->chart()->params().config, miniChartConfig());
  test::sendClick(chart, {60, 40});
  ASSERT_TRUE(test::waitUntil([&] { return pushed.size() == 1; }));
  EXPECT_EQ(pushed[0].value(QStringLiteral("assetId")).toString(), QStringLiteral("HSI.HK"));
  EXPECT_EQ(pushed[0].value(QStringLiteral("targetType")).value<core::AssetTargetType>(), core::AssetTargetType::INDEX);
}

}  // namespace
}  // namespace qorvi::module::market
