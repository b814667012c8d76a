// The constituent list of an index against the simulated broker, whose
// constituent route is scripted to hold 65 rows: paging with the page's
// load-more events, the server sort from the header, the placeholders, the
// live rows and their flash.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "app/module/quotes/pages/asset_detail/constituent/constituent_stocks.h"
#include "app/module/quotes/pages/asset_detail/constituent/stock_list_header.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/pixel_count.h"
#include "async/blocking_wait.h"
#include "simulator/http_reply.h"
#include "simulator/market_book_routes.h"
#include "simulator/universe.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

#include <mutex>

namespace qorvi::module::quotes {
namespace {

using sim::HttpReply;
using sim::RecordedRequest;

const QString kConstituentIndex = QStringLiteral("HSI.HK");
const QString kConstituentPath = QStringLiteral("/v3/index/constituent");

class ConstituentStocksTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    // The index's own rows, cut to 65 and paged as the server does.
    sim->route(sim::Service::quoteHk, kConstituentPath, [this](const RecordedRequest& r) {
      Json body = Json::parse(r.body.toStdString(), nullptr, false);
      const int pageNum = body.value("pageNum", 1);
      const int pageSize = body.value("pageSize", 20);
      Json all = body;
      all["pageNum"] = 1;
      all["pageSize"] = 500;
      const Json full = sim::book_routes::constituents(sim->universe(), all, qorvi::test::now().toLocalTime());
      Json list = Json::array();
      const int total = std::min<int>(rowCount, static_cast<int>(full["list"].size()));
      for (int i = (pageNum - 1) * pageSize; i < std::min(total, pageNum * pageSize); ++i) list.push_back(full["list"][i]);
      {
        std::lock_guard lock(answeredLock);
        answered.clear();
        for (const Json& row : list) answered << QString::fromStdString(row.value("symbol", std::string()));
      }
      HttpReply reply = HttpReply::quote(Json{{"total", total}, {"list", list}});
      if (failNext) {
        failNext = false;
        reply = HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy"));
      }
      return reply.after(delayMs);
    });
    const auto record = [this](const char* name) {
      return [this, name](const AssetDetailLoadMoreEvent& e) {
        const std::string_view tab = utils::enumName(e.tab);
        events << QStringLiteral("%1:%2").arg(QLatin1String(name),
                                               QLatin1String(tab.data(), static_cast<qsizetype>(tab.size())));
      };
    };
    streams::EventBus& bus = QuoteUtils::instance().eventBus();
    subscriptions.push_back(bus.on<AssetDetailLoadMoreHidden>(record("hidden")));
    subscriptions.push_back(bus.on<AssetDetailLoadMoreInitial>(record("initial")));
    subscriptions.push_back(bus.on<AssetDetailLoadMoreEnd>(record("end")));
    subscriptions.push_back(bus.on<AssetDetailLoadMoreNoData>(record("noData")));
  }
  void TearDown() override {
    for (auto& s : subscriptions) s.cancel();
    host.reset();
    LiveQuoteSimFixture::TearDown();
  }

  ConstituentStocks* open(int height = 600, clock::Clock* clock = nullptr) {
    host = std::make_unique<ui::SliverScrollView>();
    list = new ConstituentStocks(kConstituentIndex, {.captureController = nullptr, .clock = clock});
    host->addSection(list);
    host->resize(400, height);
    host->show();
    return list;
  }
  [[nodiscard]] bool settled() const { return list->loadingState() != ui::LoadingState::loading; }
  [[nodiscard]] Json lastBody() const {
    const QList<RecordedRequest> asked = sim->requests(kConstituentPath);
    return asked.isEmpty() ? Json() : Json::parse(asked.last().body.toStdString(), nullptr, false);
  }
  void loadMore(AssetDetailTab tab = AssetDetailTab::constituentStocks) {
    QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreBegin(tab));
  }

  // The symbols of the route's last answer, in its order.
  [[nodiscard]] QStringList lastAnswered() {
    std::lock_guard lock(answeredLock);
    return answered;
  }

  int rowCount = 65;
  std::mutex answeredLock;
  QStringList answered;
  int delayMs = 0;
  bool failNext = false;
  QStringList events;
  std::vector<streams::Subscription> subscriptions;
  std::unique_ptr<ui::SliverScrollView> host;
  ConstituentStocks* list = nullptr;
};

TEST_F(ConstituentStocksTest, PagesThroughSixtyFiveRowsAndStopsAtTheEnd) {
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  const Json first = lastBody();
  EXPECT_EQ(first.value("symbol", ""), "HSI.HK");
  EXPECT_EQ(first.value("pageNum", 0), 1);
  EXPECT_EQ(first.value("pageSize", 0), 30);
  EXPECT_EQ(first.value("sortField", ""), "changeRate");
  EXPECT_EQ(first.value("sortType", -1), 1);
  EXPECT_EQ(list->rows().size(), 30u);
  // The bus hands its events over on a later turn of the loop.
  qorvi::test::drainEvents();
  EXPECT_EQ(events, QStringList({"initial:constituentStocks", "end:constituentStocks"}));

  // Another tab's load-more is not this list's.
  loadMore(AssetDetailTab::news);
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->hits(kConstituentPath), 1);

  events.clear();
  loadMore();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->rows().size() == 60u && settled(); }));
  EXPECT_EQ(lastBody().value("pageNum", 0), 2);
  loadMore();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->rows().size() == 65u && settled(); }));
  EXPECT_EQ(lastBody().value("pageNum", 0), 3);
  EXPECT_FALSE(list->hasMore());
  qorvi::test::drainEvents();
  EXPECT_EQ(events, QStringList({"end:constituentStocks", "noData:constituentStocks"}));

  // Nothing more: no request, the no-data event again.
  events.clear();
  EXPECT_FALSE(async::blockingWait(list->load({.loadMore = true})));
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->hits(kConstituentPath), 3);
  EXPECT_EQ(events, QStringList({"noData:constituentStocks"}));

  // The page's refresh after load-mores asks for the first page again.
  ASSERT_TRUE(async::blockingWait(list->loadData()));
  EXPECT_EQ(lastBody().value("pageNum", 0), 1);
  EXPECT_EQ(list->rows().size(), 30u);
  EXPECT_TRUE(list->hasMore());
}

TEST_F(ConstituentStocksTest, HeaderSortReloadsTheFirstPageAndIgnoresTapsWhileLoading) {
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  loadMore();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->rows().size() == 60u && settled(); }));

  delayMs = 400;
  list->header()->tapField(StockListField::price);
  EXPECT_EQ(list->loadingState(), ui::LoadingState::loading);
  // A tap while the page loads changes nothing.
  list->header()->tapField(StockListField::name);
  EXPECT_EQ(list->currentSort(), (StockListSort{StockListField::price, SortType::desc}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return settled(); }));
  EXPECT_EQ(sim->hits(kConstituentPath), 3);
  Json asked = lastBody();
  EXPECT_EQ(asked.value("pageNum", 0), 1);
  EXPECT_EQ(asked.value("sortField", ""), "last");
  EXPECT_EQ(asked.value("sortType", -1), 1);
  EXPECT_EQ(list->rows().size(), 30u);

  delayMs = 0;
  list->header()->tapField(StockListField::price);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return settled() && sim->hits(kConstituentPath) == 4; }));
  asked = lastBody();
  EXPECT_EQ(asked.value("sortField", ""), "last");
  EXPECT_EQ(asked.value("sortType", -1), 0);
  // The server's order is what the rows show (their prices move on with the
  // live pushes, the order stays the answer's).
  ASSERT_GE(list->rows().size(), 2u);
  QStringList shown;
  for (const auto& row : list->rows()) shown << row->symbol;
  EXPECT_EQ(shown.join(u' ').toLower(), lastAnswered().join(u' ').toLower());
}

TEST_F(ConstituentStocksTest, PlaceholdersForNoRowsAndForAFailureThatATapRetries) {
  rowCount = 0;
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  EXPECT_EQ(list->placeholderText(), QStringLiteral("暂无数据"));
  EXPECT_EQ(list->placeholderImage(), QStringLiteral("assets/images/[theme]/empty.png"));
  qorvi::test::drainEvents();
  EXPECT_TRUE(events.contains(QStringLiteral("hidden:constituentStocks")));
  EXPECT_TRUE(list->placeholder()->isVisible());

  rowCount = 65;
  failNext = true;
  EXPECT_FALSE(async::blockingWait(list->loadData()));
  EXPECT_EQ(list->placeholderText(), QStringLiteral("加载失败，点击重试"));
  const int hits = sim->hits(kConstituentPath);
  QWidget* box = list->placeholder();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), box->mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), box->mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
  QCoreApplication::sendEvent(box, &release);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->rows().size() == 30u && settled(); }));
  EXPECT_EQ(sim->hits(kConstituentPath), hits + 1);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !list->placeholder()->isVisible(); }));
}

TEST_F(ConstituentStocksTest, TheSortHeaderSticksBelowThePagesPinnedTabBar) {
  host = std::make_unique<ui::SliverScrollView>();
  auto* above = new QWidget;
  above->setFixedHeight(200);
  host->addSection(new ui::SliverBox(above));
  host->addSection(new ui::SliverFixedHeightDelegate(32, new QWidget));
  list = new ConstituentStocks(kConstituentIndex, {});
  host->addSection(list);
  host->resize(400, 500);
  host->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  host->relayout();
  const auto headerTop = [&] { return list->header()->mapTo(host->viewport(), QPoint(0, 0)).y(); };
  EXPECT_EQ(headerTop(), 232);
  // Scrolled past the list's top: the header stays under the tab bar, the rows pass below it.
  host->jumpTo(600);
  host->relayout();
  EXPECT_EQ(headerTop(), 32);
  EXPECT_TRUE(list->header()->isVisible());
  EXPECT_GT(list->view()->verticalOffset(), 0);
}

TEST_F(ConstituentStocksTest, ATapMakesTheRowCurrentADoubleTapPositionsItOnHome) {
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  CurrentStockManager& current = CurrentStockManager::instance();
  list->tapRow(1);
  EXPECT_EQ(current.symbol(), list->rows()[1]->symbol);

  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("market"));
  QList<bool> positioned;
  auto watch = current.positioningStream().listen([&positioned](const bool& on) { positioned << on; }, {});
  list->doubleTapRow(2);
  qorvi::test::drainEvents();
  EXPECT_EQ(current.symbol(), list->rows()[2]->symbol);
  EXPECT_EQ(positioned, QList<bool>({true}));
  EXPECT_TRUE(navigator.isHome());
  // Already on home: no positioning.
  list->doubleTapRow(3);
  qorvi::test::drainEvents();
  EXPECT_EQ(positioned, QList<bool>({true}));
  watch.cancel();
}

TEST_F(ConstituentStocksTest, AnotherIndexDropsTheRowsAndTheAnswerInFlight) {
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  ASSERT_TRUE(async::blockingWait(list->load({.loadMore = true})));
  const QStringList members = sim->universe().book().constituents(u"HSTECH.HK");
  ASSERT_FALSE(members.isEmpty());
  int others = 0;
  for (const auto& row : list->rows()) others += !members.contains(row->symbol, Qt::CaseInsensitive);
  ASSERT_GT(others, 0) << "the old index's rows would pass for the new one's";
  // A reload of the old index is under way when the page moves on.
  delayMs = 400;
  async::spawn(list->loadData());
  delayMs = 0;
  list->setSymbol(QStringLiteral("HSTECH.HK"));
  EXPECT_TRUE(list->rows().empty());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return settled() && sim->hits(kConstituentPath) == 4; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(lastBody().value("symbol", ""), "HSTECH.HK");
  EXPECT_EQ(lastBody().value("pageNum", 0), 1);
  // The old index's late answer landed nowhere: every row is one of the new
  // index's (the two share members, so the old first row may well be one).
  QTest::qWait(600);
  ASSERT_FALSE(list->rows().empty());
  for (const auto& row : list->rows()) EXPECT_TRUE(members.contains(row->symbol, Qt::CaseInsensitive)) << row->symbol.toStdString();
  EXPECT_LE(list->rows().size(), 30u);
}

TEST_F(ConstituentStocksTest, AFailedLoadMoreAsksForTheSamePageAgain) {
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  failNext = true;
  EXPECT_FALSE(async::blockingWait(list->load({.loadMore = true})));
  EXPECT_EQ(list->rows().size(), 30u);
  EXPECT_TRUE(async::blockingWait(list->load({.loadMore = true})));
  EXPECT_EQ(lastBody().value("pageNum", 0), 2);
  EXPECT_EQ(list->rows().size(), 60u);
}

TEST_F(ConstituentStocksTest, LiveRowsFlashOnlyWhenTheChangeMoves) {
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->subscription()->isRegistered(); }, 5000));
  const QString symbol = list->rows().front()->symbol;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol); }, 10000)) << symbol.toStdString();
  // The subscriptions' first frames (the live quote while the market trades)
  // land before the test's own pushes, and the price they lay is the base.
  qorvi::test::waitUntil([] { return false; }, 1000);
  qorvi::test::drainEvents();
  list->view()->endPulses();
  qorvi::test::drainEvents();
  const quote::SnapshotModel before = *list->rows().front()->snapshot;
  ASSERT_TRUE(before.last && before.change);

  // A lower price that moves the change: a fall flash.
  const double lower = *before.last - 0.5;
  ASSERT_GE(feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, symbol,
                           {{"last", lower}, {"change", *before.change - 0.5}, {"time", hkTimeAhead(5).toStdString()}}),
            1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->flashOf(0).has_value(); }, 5000));
  EXPECT_EQ(list->flashOf(0)->first, ValueType::fall);

  // A price move with the same change does not flash.
  list->view()->endPulses();
  qorvi::test::drainEvents();
  ASSERT_GE(feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, symbol,
                           {{"last", lower - 0.5}, {"change", *before.change - 0.5}, {"time", hkTimeAhead(6).toStdString()}}),
            1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return std::abs(list->rows().front()->snapshot->last.value_or(0) - (lower - 0.5)) < 1e-6; },
                              5000));
  qorvi::test::drainEvents();
  EXPECT_FALSE(list->flashOf(0).has_value())
      << "change " << list->rows().front()->snapshot->change.value_or(-1) << " pushed " << *before.change - 0.5
      << " last " << list->rows().front()->snapshot->last.value_or(-1) << " time "
      << list->rows().front()->snapshot->time.value_or(QString()).toStdString();
}

// The blend of `over` at `alpha` on `under`.
QColor blend(QColor under, QColor over, double alpha) {
  return QColor::fromRgbF(under.redF() * (1 - alpha) + over.redF() * alpha, under.greenF() * (1 - alpha) + over.greenF() * alpha,
                          under.blueF() * (1 - alpha) + over.blueF() * alpha);
}

TEST_F(ConstituentStocksTest, DrawnInBothThemesWithTheFlashInTheFallColourOrItsSwap) {
  theme::AppTheme& t = theme::AppTheme::instance();
  int minutes = 10;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(type->name().toStdString() + (reversed ? " reversed" : " plain"));
      t.setThemeType(*type);
      t.setReverseRaiseFallColor(reversed);
      clock::FakeClock clock;
      open(600, &clock);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->loadingState() == ui::LoadingState::success; }));
      ASSERT_TRUE(qorvi::test::waitUntil([&] {
        clock.advance(std::chrono::milliseconds(300));
        return list->subscription()->isRegistered() && serverHolds(list->rows().front()->symbol);
      }, 10000));
      // The subscriptions' first frames (the live quote while the market
      // trades) land, and any flash they start ends, before the test's push.
      qorvi::test::waitUntil([] { return false; }, 1000);
      qorvi::test::drainEvents();
      clock.advance(std::chrono::milliseconds(2000));
      list->view()->endPulses();
      qorvi::test::drainEvents();
      const theme::AssetDetailPartsStyles styles = theme::AssetDetailPartsStyles::build(t.color());
      const int headerH = static_cast<int>(styles.stockListHeader.height);
      const int rowH = static_cast<int>(styles.stockListRow.contentHeight);
      QImage image = host->viewport()->grab().toImage();
      const int w = image.width();
      // The header's titles, the first row's name and its coloured figures.
      const auto inked = [&](const QRect& area, QColor ground) {
        const QRect box = area.intersected(image.rect());
        return box.width() * box.height() - qorvi::test::countNear(image, area, ground, 150);
      };
      EXPECT_GT(inked(QRect(0, 0, w, headerH), styles.stockListHeader.background), 20);
      EXPECT_GT(inked(QRect(0, headerH, w / 3, rowH / 2), styles.stockListRow.background), 20);
      const QRect figures(w / 2, headerH, w / 2, rowH);
      EXPECT_GT(qorvi::test::countNear(image, figures, t.color().raise, 90) + qorvi::test::countNear(image, figures, t.color().fall, 90) +
                    qorvi::test::countNear(image, figures, t.color().flat, 90),
                20);
      // The divider under the first row.
      EXPECT_LE(qorvi::test::countNear(image, QRect(w / 2, headerH + rowH, 1, 1), styles.stockListRow.dividerColor, 30), 1);

      // A fall, at the top of its flash: the right of the row tinted, the left not.
      const quote::SnapshotModel before = *list->rows().front()->snapshot;
      ASSERT_GE(feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, list->rows().front()->symbol,
                               {{"last", *before.last - 0.5}, {"change", *before.change - 0.5},
                                {"time", hkTimeAhead(minutes++).toStdString()}}),
                1);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->flashOf(0).has_value(); }, 5000));
      clock.advance(std::chrono::milliseconds(1600));
      image = host->viewport()->grab().toImage();
      const QColor flash = reversed ? t.color().raise : t.color().fall;
      EXPECT_EQ(ValueTypeColor::color(ValueType::fall, t), flash);
      const QColor background = styles.stockListRow.background;
      const QPoint right(w - 3, headerH + 3);
      EXPECT_EQ(qorvi::test::countNear(image, QRect(right, QSize(1, 1)), blend(background, flash, 0.2), 12), 1)
          << image.pixelColor(right).name().toStdString();
      EXPECT_EQ(qorvi::test::countNear(image, QRect(1, headerH + 3, 1, 1), background, 12), 1);
      host.reset();
    }
  }
  t.setReverseRaiseFallColor(false);
  t.setThemeType(theme::pcLightTheme());
}

TEST(ConstituentStocksFlash, TheCourseRisesFromAFifthThenFadesOut) {
  // Starts where the forward run starts: a fifth of the controller, eased.
  EXPECT_GT(ConstituentStocks::flashOpacity(0), 0);
  EXPECT_LT(ConstituentStocks::flashOpacity(0), 0.05);
  // The peak at the end of the forward run (1.6 s of 3.6 s).
  EXPECT_NEAR(ConstituentStocks::flashOpacity(1600.0 / 3600.0), 0.2, 1e-6);
  EXPECT_LT(ConstituentStocks::flashOpacity(0.9), ConstituentStocks::flashOpacity(0.6));
  EXPECT_NEAR(ConstituentStocks::flashOpacity(1), 0, 1e-6);
}

TEST(StockListSortRule, TapsFlipTheSortedColumnAndStartOthersDescending) {
  struct Case {
    StockListSort from;
    StockListField tap;
    StockListSort to;
  };
  const Case cases[] = {
      {{StockListField::changeRate, SortType::desc}, StockListField::changeRate, {StockListField::changeRate, SortType::asc}},
      {{StockListField::changeRate, SortType::asc}, StockListField::changeRate, {StockListField::changeRate, SortType::desc}},
      {{StockListField::changeRate, SortType::desc}, StockListField::price, {StockListField::price, SortType::desc}},
      {{StockListField::price, SortType::asc}, StockListField::name, {StockListField::name, SortType::desc}},
  };
  for (const Case& c : cases) EXPECT_EQ(nextSort(c.from, c.tap), c.to);
  EXPECT_EQ(StockListFieldExtend::sortField(StockListField::name), QStringLiteral("symbol"));
  EXPECT_EQ(StockListFieldExtend::sortField(StockListField::price), QStringLiteral("last"));
  EXPECT_EQ(sortTypeValue(SortType::asc), 0);
}

}  // namespace
}  // namespace qorvi::module::quotes
