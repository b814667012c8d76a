// The index cards of the quote centre against the simulator's quotes and
// feed: cached values first and the fetched quote after, which pushes rebuild
// a card (and at most once a frame), the subscriptions of two cards of one
// symbol and of an ETF card, the taps, the refresh group reaching only cards
// on screen; the Hong Kong block's refresh, hover button and BMP report; the
// mainland block's pages and its first-page refresh; the blocks and the BMP
// tip drawn in both themes.
#include "../../../click_records.h"
#include "../index_cards_sim_fixture.h"
#include "app/module/main/pages/quote/components/hs_market_index_container.h"
#include "app/module/main/pages/quote/components/hs_market_index_page.h"
#include "app/module/main/pages/quote/components/hs_market_index_view_model.h"
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_container.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/module/main/pages/quote/components/quote_bottom_bmp_tip_widget.h"
#include "app/module/main/pages/quote/hk/hk_market_index_container.h"
#include "app/module/main/pages/quote/hk/hk_market_index_page.h"
#include "app/module/main/pages/quote/hk/hk_market_index_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/quote_overview_style.h"
#include "async/blocking_wait.h"
#include "state/provider_scope.h"
#include "support/pixel_count.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using sim::FeedKind;
using sim::Market;

class FakeCentre final : public QuoteCentreSelection {
public:
  void updateSelectedStock(const QString& symbol, bool, std::optional<core::QuoteStockSource>) override {
    selected << symbol;
  }
  [[nodiscard]] QString selectedQuoteSymbol() const override { return selected.isEmpty() ? QString() : selected.back(); }
  [[nodiscard]] std::optional<core::QuoteStockSource> source() const override { return std::nullopt; }
  [[nodiscard]] bool isDetailShown() const override { return true; }
  QStringList selected;
};

class KLineOverviewTest : public test::IndexCardsSimFixture {
protected:
  void SetUp() override {
    IndexCardsSimFixture::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(1200, 420);
    auto* row = new QHBoxLayout(host.get());
    row->setContentsMargins(0, 0, 0, 0);
    state::ProviderScope::of(host.get()).provide<QuoteCentreSelection>(&centre);
  }

  template <class W>
  W* place(W* widget) {
    host->layout()->addWidget(widget);
    host->show();
    qorvi::test::drainEvents();
    return widget;
  }

  // Index-quote requests (any market) that asked for `symbol`.
  [[nodiscard]] int indexFetches(const QString& symbol) const {
    int n = 0;
    for (const sim::RecordedRequest& r : sim->requests()) {
      if (r.path.endsWith(QLatin1String("/index/quote")) && r.body.contains(symbol.toUtf8())) ++n;
    }
    return n;
  }
  [[nodiscard]] bool holds(Market market, const QString& symbol, int code) const {
    for (const QString& text : feed->subscriptionTexts(market)) {
      const QStringList parts = text.split(u' ');
      if (parts.size() >= 2 && parts[0] == QString::number(code) &&
          parts[1].compare(symbol, Qt::CaseInsensitive) == 0) {
        return true;
      }
    }
    return false;
  }
  [[nodiscard]] int clicksNaming(const test::ClickRecords& records, const char* text) const {
    int n = 0;
    for (const Json& click : records.clicks()) n += click.dump().find(text) != std::string::npos;
    return n;
  }

  FakeCentre centre;
};

TEST_F(KLineOverviewTest, ACardShowsItsCachedValuesFirstAndTheFetchedQuoteAfter) {
  struct Row {
    const char* symbol;
    const char* name;
  };
  for (const Row& row : {Row{"HSI.HK", "恒生指数"}, Row{"000001.sh", "上证指数"}}) {
    KLineOverviewViewModel model(QString::fromLatin1(row.symbol), OverviewType::index_);
    auto* card = place(new KLineOverview(model, 150));
    // Nothing cached yet: the fixed name and the empty figures.
    EXPECT_EQ(card->texts().name, QString::fromUtf8(row.name));
    EXPECT_EQ(card->texts().last, "--");
    EXPECT_EQ(card->texts().change, "--");
    EXPECT_EQ(card->texts().turnover, "--");
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->texts().last != "--"; }, 15000)) << row.symbol;
    EXPECT_NE(card->texts().turnover, "--") << row.symbol;
    EXPECT_TRUE(card->texts().changeRate.endsWith(u'%')) << row.symbol;
    // Two decimals, no grouping.
    EXPECT_EQ(card->texts().last.section(u'.', 1).size(), 2) << card->texts().last.toStdString();
    EXPECT_FALSE(card->texts().last.contains(u','));
    EXPECT_EQ(card->chart()->symbol(), QString::fromLatin1(row.symbol));
    delete card;
  }
}

TEST_F(KLineOverviewTest, OnlyIndexQuoteAndSnapshotPushesRebuildACardAtMostOnceAFrame) {
  KLineOverviewViewModel model(QStringLiteral("HSI.HK"), OverviewType::index_);
  auto* card = place(new KLineOverview(model, 150));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->texts().last != "--" && holds(Market::hk, "HSI.HK", 20); }, 15000));
  // The first fetch, the chart's load and the subscription's first push done.
  for (int seen = -1; seen != card->rebuilds();) {
    seen = card->rebuilds();
    QTest::qWait(400);
  }
  const int before = card->rebuilds();

  quote::Dispatcher ticks;
  ticks.cmd = quote::MessageRespCmd::trade;
  ticks.symbol = QStringLiteral("HSI.HK");
  for (int i = 0; i < 5; ++i) card->onQuoteChanged(ticks);
  QTest::qWait(80);
  EXPECT_EQ(card->rebuilds(), before);

  // Fifty index quotes inside one frame: one rebuild.
  quote::Dispatcher index = ticks;
  index.cmd = quote::MessageRespCmd::indexQuote;
  for (int i = 0; i < 50; ++i) card->onQuoteChanged(index);
  QTest::qWait(80);
  EXPECT_EQ(card->rebuilds(), before + 1);

  // A real push reaches the line.
  ASSERT_GE(feed->pushKind(Market::hk, FeedKind::indexQuote, QStringLiteral("HSI.HK"),
                           {{"last", 19876.5}, {"change", 123.25}, {"changeRate", 0.62},
                            {"time", hkTimeAhead(5).toStdString()}}),
            1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->texts().last == "19876.50"; }, 10000));
  EXPECT_EQ(card->texts().change, "+123.25");
  EXPECT_EQ(card->texts().changeRate, "+0.62%");
  EXPECT_EQ(card->texts().changeColor, theme::AppTheme::of(card).color().raiseFall(1.0));
}

TEST_F(KLineOverviewTest, TwoCardsOfOneSymbolFetchAndSubscribeOnTheirOwn) {
  auto* first = place(new KLineOverviewContainer(QStringLiteral("HSTECH.HK"), OverviewType::index_, "g"));
  auto* second = place(new KLineOverviewContainer(QStringLiteral("HSTECH.HK"), OverviewType::index_, "g"));
  EXPECT_EQ(first->model().fetches(), 1);
  EXPECT_EQ(second->model().fetches(), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return indexFetches("HSTECH.HK") >= 2; }, 15000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return holds(Market::hk, "HSTECH.HK", 20); }, 15000));
  delete first;
  QTest::qWait(300);
  EXPECT_TRUE(holds(Market::hk, "HSTECH.HK", 20));
  delete second;
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !holds(Market::hk, "HSTECH.HK", 20); }, 10000));
}

TEST_F(KLineOverviewTest, AnEtfCardFetchesTheStockQuoteAndSubscribesSnapshots) {
  auto* card = place(new KLineOverviewContainer(QStringLiteral("SPY.us"), OverviewType::etf, "g"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return holds(Market::us, "SPY.us", 1); }, 15000));
  EXPECT_FALSE(holds(Market::us, "SPY.us", 20));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->card()->texts().last != "--"; }, 15000));
  EXPECT_EQ(indexFetches("SPY.us"), 0);
  EXPECT_EQ(card->card()->chart()->targetType(), core::AssetTargetType::etf);
}

TEST_F(KLineOverviewTest, ATapSelectsInTheQuoteCentreADoubleTapOpensTheHomePage) {
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  auto* container = place(new KLineOverviewContainer(QStringLiteral("HSCEI.HK"), OverviewType::index_, "g"));
  KLineOverview* card = container->card();
  // On the chart: it lets the click through to the card.
  const QPoint onChart = card->chart()->geometry().center();
  QTest::mouseClick(card, Qt::LeftButton, {}, onChart);
  EXPECT_EQ(centre.selected, QStringList{QStringLiteral("HSCEI.HK")});
  EXPECT_FALSE(main_layout::MainLayoutNavigator::shared().isHome());
  QTest::mouseDClick(card, Qt::LeftButton, {}, onChart);
  EXPECT_EQ(CurrentStockManager::instance().symbol(), "HSCEI.HK");
  EXPECT_TRUE(main_layout::MainLayoutNavigator::shared().isHome());
}

TEST_F(KLineOverviewTest, AGroupRefreshReachesOnlyTheCardsOnScreen) {
  auto* shown = place(new KLineOverviewContainer(QStringLiteral("HSI.HK"), OverviewType::index_, "quote_test"));
  auto* hidden = place(new KLineOverviewContainer(QStringLiteral("HSCEI.HK"), OverviewType::index_, "quote_test"));
  hidden->hide();
  qorvi::test::drainEvents();
  ASSERT_TRUE(shown->refreshContainer()->isRegistered());
  ASSERT_FALSE(hidden->refreshContainer()->isRegistered());
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(QStringLiteral("quote_test")));
  EXPECT_EQ(shown->model().fetches(), 2);
  EXPECT_EQ(hidden->model().fetches(), 1);
}

TEST_F(KLineOverviewTest, TheHongKongBlockRefreshesItsThreeCardsAndShowsItsButtonOnHover) {
  test::ClickRecords records;
  setHongKongBMP(true);
  auto* container = place(new HKMarketIndexContainer);
  HKMarketIndexPage* page = container->page();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->cards().size(), 3u);
  EXPECT_EQ(page->cards()[0]->model().symbol(), "HSI.HK");
  EXPECT_EQ(page->cards()[2]->model().symbol(), "HSTECH.HK");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return indexFetches("HSTECH.HK") >= 1; }, 15000));

  // The tab's refresh: the three cards, one click report, no BMP use.
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(HKMarketIndexViewModel::kRefreshGroup));
  for (const auto& card : container->model().cards()) EXPECT_EQ(card->fetches(), 2) << card->symbol().toStdString();
  EXPECT_EQ(clicksNaming(records, "港股大盘指数"), 1);
  EXPECT_EQ(usage("HK"), 0);

  ui::RefreshLoadingButton* button = page->panel()->refreshButton();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());
  QEnterEvent enter(QPointF(20, 10), page->panel()->mapTo(host.get(), QPointF(20, 10)), QPointF(20, 10));
  QCoreApplication::sendEvent(page->panel(), &enter);
  EXPECT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return usage("HK") == 1; }, 15000));
  EXPECT_EQ(clicksNaming(records, "港股大盘指数"), 2);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(page->panel(), &leave);
  EXPECT_FALSE(button->isVisible());
}

TEST_F(KLineOverviewTest, TheMainlandBlockPagesByItsArrowsAndRefreshesTheFirstPageOnly) {
  test::ClickRecords records;
  auto* container = place(new HSMarketIndexContainer);
  HSMarketIndexPage* page = container->page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentPage(), 0);
  EXPECT_EQ(page->direction(), core::PanelDirection::last);
  ASSERT_EQ(page->cards(1).size(), 3u);
  EXPECT_EQ(page->cards(1)[0]->model().symbol(), "000300.sh");

  // The arrows, as the title panel reports a tap: the other page, the other arrow.
  const QRectF arrows = page->panel()->arrowsRect();
  QTest::mouseClick(page->panel(), Qt::LeftButton, {}, arrows.center().toPoint());
  EXPECT_EQ(page->currentPage(), 1);
  EXPECT_EQ(page->direction(), core::PanelDirection::first);
  EXPECT_EQ(page->panel()->shownDirection(), core::PanelDirection::first);

  ASSERT_TRUE(qorvi::test::waitUntil([&] { return indexFetches("000016.sh") >= 1; }, 15000));
  const std::vector<KLineOverviewViewModel*> firstPage = container->model().getPageContent(HSOverviewIndexPageContent::first);
  const std::vector<KLineOverviewViewModel*> lastPage = container->model().getPageContent(HSOverviewIndexPageContent::last);
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(HSMarketIndexViewModel::kRefreshGroup));
  for (KLineOverviewViewModel* m : firstPage) EXPECT_EQ(m->fetches(), 2) << m->symbol().toStdString();
  for (KLineOverviewViewModel* m : lastPage) EXPECT_EQ(m->fetches(), 1) << m->symbol().toStdString();
  EXPECT_EQ(clicksNaming(records, "沪深大盘指数"), 1);

  QTest::mouseClick(page->panel(), Qt::LeftButton, {}, arrows.center().toPoint());
  EXPECT_EQ(page->currentPage(), 0);
  EXPECT_EQ(page->direction(), core::PanelDirection::last);
}

// `top` drawn over the opaque `ground`.
QColor blended(const QColor& top, const QColor& ground) {
  const double a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + ground.redF() * (1 - a)), float(top.greenF() * a + ground.greenF() * (1 - a)),
                          float(top.blueF() * a + ground.blueF() * (1 - a)));
}

class KLineOverviewRenderTest : public KLineOverviewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KLineOverviewRenderTest, TheHongKongBlockAndTheBMPTipDrawInTheTheme) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcDarkTheme() : theme::pcLightTheme());
  host->resize(900, 300);
  auto* container = place(new HKMarketIndexContainer);
  HKMarketIndexPage* page = container->page();
  ASSERT_TRUE(waitFilled(page->cards()));
  QTest::qWait(100);
  const QImage image = container->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("QORVI_SAVE_RENDERS")) image.save(QStringLiteral("/tmp/s35b_hk_%1.png").arg(GetParam()));
  const theme::CustomColor& palette = theme::AppTheme::of(container).color();
  const theme::KLineOverviewStyle card = theme::KLineOverviewStyle::build(palette);
  // The title's text on the bar, each card's quote line in its change's colour, the card grounds.
  const QColor barGround = image.pixelColor(image.width() - 80, 16);
  EXPECT_GT((image.width() - 100) - qorvi::test::countNear(image, QRect(0, 16, image.width() - 100, 1), barGround, 90), 8);
  for (KLineOverview* view : page->cards()) {
    const QRect line(view->mapTo(container, QPoint(0, 0)), QSize(view->width(), 32));
    EXPECT_GT(qorvi::test::countNear(image, line, view->texts().changeColor, 60), 10) << view->model().symbol().toStdString();
    EXPECT_GT(qorvi::test::countNear(image, line, card.background, 8), line.width() * 10);
    EXPECT_GT(qorvi::test::countNear(image, QRect(line.left(), line.bottom() + 1, line.width(), 1), card.divider, 8),
              line.width() / 2);
  }

  // The tip over an opaque ground, as a page lays it: its tint shows blended.
  QWidget ground;
  ground.setAutoFillBackground(true);
  QPalette pal = ground.palette();
  pal.setColor(QPalette::Window, palette.contentBackground);
  ground.setPalette(pal);
  ground.resize(400, 32);
  auto* tip = new QuoteBottomBMPTipWidget(false, &ground);
  EXPECT_EQ(tip->sizeHint().height(), 0);
  tip->setShow(true);
  EXPECT_EQ(tip->sizeHint().height(), 32);
  tip->resize(400, 32);
  const QImage bar = ground.grab().toImage();
  const theme::QuoteBottomBMPTipStyle st = theme::QuoteBottomBMPTipStyle::build(palette);
  EXPECT_GT(qorvi::test::countNear(bar, QRect(300, 0, 100, 32), blended(st.background, palette.contentBackground), 6), 3000);
  EXPECT_GT(qorvi::test::countNear(bar, QRect(12, 8, 180, 16), blended(st.textFg, blended(st.background, palette.contentBackground)), 60), 20);
  EXPECT_EQ(tip->text(), "BMP行情仅支持查看20只股票");
}

TEST_P(KLineOverviewRenderTest, TheMainlandBlockDrawsItsPagesInTheTheme) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcDarkTheme() : theme::pcLightTheme());
  host->resize(900, 260);
  auto* container = place(new HSMarketIndexContainer);
  HSMarketIndexPage* page = container->page();
  const theme::CustomColor& palette = theme::AppTheme::of(container).color();
  const theme::KLineOverviewStyle card = theme::KLineOverviewStyle::build(palette);
  for (int shown : {0, 1}) {
    page->setPage(shown);
    ASSERT_TRUE(waitFilled(page->cards(shown)));
    // The charts' first loads draw their lines, the shown page's from the start
    // too: the cards' first fetches do not cut them.
    ASSERT_TRUE(waitChartsDrawn(container, page->cards(shown))) << "page " << shown;
    QTest::qWait(100);
    const QImage image = container->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("QORVI_SAVE_RENDERS")) {
      image.save(QStringLiteral("/tmp/s35b_hs_%1_%2.png").arg(GetParam()).arg(shown));
    }
    for (KLineOverview* view : page->cards(shown)) {
      // 150 high charts under the 32-high line and its divider.
      EXPECT_EQ(view->chart()->height(), 150);
      const QRect line(view->mapTo(container, QPoint(0, 0)), QSize(view->width(), 32));
      EXPECT_GT(qorvi::test::countNear(image, line, view->texts().changeColor, 60), 10) << view->model().symbol().toStdString();
      EXPECT_GT(qorvi::test::countNear(image, line, card.background, 8), line.width() * 10);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, KLineOverviewRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace qorvi::module::main
