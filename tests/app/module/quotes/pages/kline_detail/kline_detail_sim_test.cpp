// The full-screen chart's header, its switcher and the snapshot dashboard
// against the simulated broker: every branch of the dashboard filled from the
// broker's own answers for one security of each kind, the header's figures
// and subscription while shown, and the switcher's rows first from the cache,
// then from its fetch, with the watchlist mark outside the watchlist scene.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/kline_detail/asset_switcher.h"
#include "app/module/quotes/pages/kline_detail/kline_header.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/table/table_elements.h"
#include "async/blocking_wait.h"
#include "simulator/market_book.h"
#include "simulator/universe.h"
#include "support/painted_texts.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::AssetTargetType;
using F = QuoteSnapshotField;

class KLineDetailSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }

  // The symbol of a warrant of the book of sub-kind `type` ("IL", "BU", "DC").
  QString warrantOf(const char* type) const {
    for (const sim::BookWarrant& w : sim->universe().book().warrants()) {
      if (w.type == QLatin1String(type)) return w.symbol.toUpper();
    }
    return {};
  }

  // Quotes of `symbols` as the detail page loads them, the extended and
  // warrant quotes included (they follow the basic answer).
  static void load(const QStringList& symbols) {
    (void)async::blockingWait(quote::QuoteFetchHandler::getStockQuoteRts(symbols));
    (void)test::waitUntil([&] {
      for (const QString& s : symbols) {
        const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(s);
        if (!m->snapshot) return false;
        const AssetTargetType type = quote::QuoteModelCValue::stockType(*m);
        if (type == AssetTargetType::warrant && !m->snapshot->outstanding) return false;
        if (type == AssetTargetType::stock && !m->snapshot->perTtm) return false;
      }
      return true;
    }, 15000);
  }
};

// One security per branch of the dashboard: its figure count, and no figure
// the broker answers for that kind left as "--".
TEST_F(KLineDetailSimTest, EveryDashboardBranchIsFilledFromTheBroker) {
  struct Case {
    QString symbol;
    AssetTargetType type;
    std::size_t count;
    // Figures this kind of security has none of.
    std::vector<F> absent;
  };
  const QString inlineWarrant = warrantOf("IL"), bull = warrantOf("BU"), call = warrantOf("DC");
  ASSERT_FALSE(inlineWarrant.isEmpty());
  ASSERT_FALSE(bull.isEmpty());
  ASSERT_FALSE(call.isEmpty());
  QString plate;
  for (const sim::BookPlate& p : sim->universe().book().plates()) {
    if (p.symbol.contains(u'.') && p.market == sim::Exchange::hk) {
      plate = p.symbol.toUpper();
      break;
    }
  }
  ASSERT_FALSE(plate.isEmpty());
  // A B share loads its basic quote only; its other figures come with its
  // extended push (TheBShareFillsItsFiguresFromItsExtendedPush).
  const std::vector<F> bShareExtended{F::turnoverRate, F::totalMarketValue, F::limitUp, F::week52High, F::totalShares,
                                      F::limitDown, F::week52Low, F::circulationMarketValue, F::perTtm, F::dpsTtm,
                                      F::circulationShares, F::perLyr, F::dividendRateTtm, F::pbr, F::volumeRate,
                                      F::bidAskRate, F::ask, F::bid};
  const std::vector<Case> cases{
      {QStringLiteral("000001.SZ"), AssetTargetType::stock, 27, {}},
      {QStringLiteral("900901.SH"), AssetTargetType::bStock, 27, bShareExtended},
      {QStringLiteral("00700.HK"), AssetTargetType::stock, 23, {}},
      {QStringLiteral("AAPL.US"), AssetTargetType::stock, 24, {}},
      {QStringLiteral("HSI.HK"), AssetTargetType::INDEX, 10, {}},
      // No index quote of the quote service carries the volume ratio.
      {QStringLiteral(".DJI.US"), AssetTargetType::INDEX, 11, {F::volumeRate}},
      {QStringLiteral("02800.HK"), AssetTargetType::etf, 20, {}},
      {QStringLiteral("SPY.US"), AssetTargetType::etf, 20, {}},
      {inlineWarrant, AssetTargetType::warrant, 19, {}},
      {bull, AssetTargetType::warrant, 20, {}},
      {call, AssetTargetType::warrant, 20, {}},
      {plate, AssetTargetType::plate, 13, {}},
  };
  QStringList symbols;
  for (const Case& c : cases) symbols << c.symbol;
  load(symbols);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.toStdString());
    const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(c.symbol);
    EXPECT_EQ(quote::QuoteModelCValue::stockType(*m), c.type);
    AssetDashboard dashboard(c.symbol, core::SymbolUtils::market(c.symbol), c.type);
    dashboard.resize(600, dashboard.sizeHint().height());
    const auto& items = dashboard.state()->itemModels();
    ASSERT_EQ(items.size(), c.count);
    QStringList empty;
    for (const AssetDashboardItemModel& item : items) {
      const bool expected = std::find(c.absent.begin(), c.absent.end(), item.field) != c.absent.end();
      if (!expected && item.value() == QStringLiteral("--")) empty << utils::enumText(item.field);
    }
    EXPECT_TRUE(empty.isEmpty()) << empty.join(u' ').toStdString();
    // What it paints is what it formatted: the first cell's value.
    const QStringList painted = test::textsOf(test::paintedTexts(&dashboard));
    EXPECT_TRUE(painted.contains(items.front().value())) << painted.join(u'|').toStdString();
  }
}

// While shown, the dashboard holds its subscription and re-formats its cells
// on the broker's snapshot push; hidden, it lets the subscription go.
TEST_F(KLineDetailSimTest, TheDashboardFollowsTheFeedWhileShown) {
  const QString symbol = QStringLiteral("00700.HK");
  load({symbol});
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* dashboard = new AssetDashboard(symbol, quote::MarketType::hk, AssetTargetType::stock);
  layout->addWidget(dashboard);
  page.resize(600, 300);
  EXPECT_FALSE(dashboard->subscription()->isRegistered());
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return dashboard->subscription()->isRegistered(); }, 5000));
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(symbol); }, 10000));
  const double high = *quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->high + 7.5;
  ASSERT_GE(feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, symbol,
                           {{"high", high}, {"time", hkTimeAhead(1).toStdString()}}),
            1);
  const QString shown = QString::number(high, 'f', 3);
  ASSERT_TRUE(test::waitUntil([&] { return dashboard->state()->itemModels()[1].value() == shown; }, 10000))
      << dashboard->state()->itemModels()[1].value().toStdString();
  page.hide();
  ASSERT_TRUE(test::waitUntil([&] { return !dashboard->subscription()->isRegistered(); }, 5000));
}

// A dashboard whose figures come from the grey quote subscribes nothing:
// shown beside a security's, the server holds the security's symbol only.
TEST_F(KLineDetailSimTest, AGreyQuoteDashboardSubscribesNothing) {
  const QString listed = QStringLiteral("00700.HK");
  const QString grey = QStringLiteral("02590.HK");
  load({listed});
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* market = new AssetDashboard(listed, quote::MarketType::hk, AssetTargetType::stock);
  auto* greyBoard = new AssetDashboard(grey, quote::MarketType::hk, AssetTargetType::stock, {}, nullptr,
                                       AssetDashboard::Source::greyQuote);
  layout->addWidget(market);
  layout->addWidget(greyBoard);
  page.resize(600, 400);
  page.show();
  EXPECT_EQ(greyBoard->subscription(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(listed); }, 10000));
  (void)test::waitUntil([&] { return serverHolds(grey); }, 1000);
  EXPECT_FALSE(serverHolds(grey));
}

// A Shanghai B share: its extended push brings the figures its basic quote
// lacks, the price limits to three decimals.
TEST_F(KLineDetailSimTest, TheBShareFillsItsFiguresFromItsExtendedPush) {
  const QString symbol = QStringLiteral("900901.SH");
  load({symbol});
  AssetDashboard dashboard(symbol, quote::MarketType::sh, AssetTargetType::bStock);
  dashboard.resize(600, dashboard.sizeHint().height());
  dashboard.show();
  ASSERT_TRUE(test::waitUntil([&] { return dashboard.subscription()->isRegistered(); }, 5000));
  // The extended subscription itself: the basic one may reach the server first.
  ASSERT_TRUE(test::waitUntil([&] { return feed->holders(sim::Market::hs, sim::FeedKind::extendSnapshot, symbol) > 0; },
                              10000));
  ASSERT_GE(feed->pushGenerated(sim::Market::hs, sim::FeedKind::extendSnapshot, symbol, true), 1);
  const auto cell = [&](F field) {
    for (const auto& item : dashboard.state()->itemModels()) {
      if (item.field == field) return item.value();
    }
    return QString();
  };
  ASSERT_TRUE(test::waitUntil([&] { return cell(F::limitUp) != QStringLiteral("--"); }, 10000));
  EXPECT_EQ(cell(F::limitUp).section(u'.', 1).size(), 3) << cell(F::limitUp).toStdString();
  EXPECT_NE(cell(F::totalMarketValue), QStringLiteral("--"));
  EXPECT_TRUE(cell(F::ask).endsWith(QStringLiteral("手"))) << cell(F::ask).toStdString();
}

// The header's six figures from the broker's answer; indexes on the index
// quote; subscribed only while shown.
TEST_F(KLineDetailSimTest, TheHeaderShowsTheDayFiguresAndSubscribesWhileShown) {
  for (const auto& [symbol, type] : {std::pair{QStringLiteral("00700.HK"), AssetTargetType::stock},
                                     std::pair{QStringLiteral("HSI.HK"), AssetTargetType::INDEX}}) {
    SCOPED_TRACE(symbol.toStdString());
    load({symbol});
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* header = new KLineHeader(symbol, type, {}, {});
    layout->addWidget(header);
    page.resize(1100, header->height());
    EXPECT_FALSE(header->subscription()->isRegistered());
    page.show();
    ASSERT_TRUE(test::waitUntil([&] { return header->subscription()->isRegistered(); }, 5000));
    for (const QuoteSnapshotFiedItem& item : header->itemModels()) {
      EXPECT_NE(item.value(), QStringLiteral("--")) << utils::enumText(item.field).toStdString();
    }
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(header));
    EXPECT_TRUE(texts.join(QString()).contains(header->titleText())) << texts.join(u'|').toStdString();
    page.hide();
    ASSERT_TRUE(test::waitUntil([&] { return !header->subscription()->isRegistered(); }, 5000));
  }
}

// A watchlist of fixed members.
class Watched final : public table::WatchlistMembership {
public:
  explicit Watched(QStringList symbols) : _symbols(std::move(symbols)) {}
  [[nodiscard]] bool contains(const QString& symbol) const override {
    return _symbols.contains(symbol, Qt::CaseInsensitive);
  }

private:
  QStringList _symbols;
};

TEST_F(KLineDetailSimTest, SwitcherRowsComeFromTheCacheThenFromTheFetch) {
  const QStringList list{QStringLiteral("00700.HK"), QStringLiteral("AAPL.US"), QStringLiteral("HSI.HK")};
  // Nothing known yet: the rows show what the cache makes of the symbols.
  AssetSwitcherList rows(list, list.front(), std::nullopt);
  rows.resize(250, rows.sizeHint().height());
  ASSERT_EQ(rows.datas().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows.datas()[static_cast<std::size_t>(i)]->symbol.compare(list[i], Qt::CaseInsensitive), 0);
  }
  ASSERT_TRUE(test::waitUntil([&] {
    return rows.datas()[1]->staticInfo && rows.datas()[1]->snapshot && rows.datas()[1]->snapshot->last;
  }, 15000));
  const QStringList texts = test::textsOf(test::paintedTexts(&rows));
  for (const auto& m : rows.datas()) {
    EXPECT_TRUE(texts.contains(QuoteModelExt::getDisplayName(*m, &rows, false))) << texts.join(u'|').toStdString();
  }
  EXPECT_EQ(quote::QuoteModelCValue::stockType(*rows.datas()[2]), AssetTargetType::INDEX);

  // The watchlist mark: only outside the watchlist scene, only for members.
  Watched watched({QStringLiteral("AAPL.US")});
  table::setWatchlistMembership(&watched);
  AssetSwitcherList fromWatchlist(list, list.front(), env_types::AssetDetailScene::watchList);
  EXPECT_FALSE(fromWatchlist.showsBadge(1));
  EXPECT_FALSE(rows.showsBadge(0));
  EXPECT_TRUE(rows.showsBadge(1));
  table::setWatchlistMembership(nullptr);
}

}  // namespace
}  // namespace qorvi::module::quotes
