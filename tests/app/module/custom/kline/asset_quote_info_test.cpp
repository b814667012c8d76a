// The K-line card's quote block against the simulator's book: the figures of
// every kind and market the block tells apart, with the kind read from the
// quote as the card reads it; how many show at a width; the values the book
// gives for each kind; and which pushes format the cells again.
#include "app/module/custom/card/kline/asset_quote_info.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "async/blocking_wait.h"
#include "kline_card_fixture.h"
#include "simulator/market_book.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using F = quotes::QuoteSnapshotField;
using sim::FeedKind;
using sim::Market;

const std::vector<F> kPlate{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::turnoverRate,
                            F::totalMarketValue, F::circulationMarketValue, F::rise, F::flat, F::fall, F::perLyr};
const std::vector<F> kInline{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::outstandingRate,
                             F::upperStrikes, F::moneynessInline, F::outstanding, F::lowerStrikes, F::effectiveGearing,
                             F::delta, F::iv, F::gearingRate, F::premium, F::maturityDate, F::lastTradingDate, F::lotSize};
const std::vector<F> kCbbc{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::outstandingRate,
                           F::premium, F::callLevel, F::outstanding, F::entPrice, F::spotCallLevel, F::strike,
                           F::entRate, F::gearingRate, F::breakeven, F::maturityDate, F::lastTradingDate,
                           F::moneyness, F::lotSize};
const std::vector<F> kWarrant{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::outstandingRate,
                              F::premium, F::effectiveGearing, F::outstanding, F::entPrice, F::iv, F::delta,
                              F::entRate, F::gearingRate, F::strike, F::maturityDate, F::lastTradingDate,
                              F::breakeven, F::lotSize};
const std::vector<F> kIndexHs{F::open, F::high, F::volume, F::preClose, F::low,
                              F::amount, F::rise, F::flat, F::fall, F::amplitude};
const std::vector<F> kIndexHk{F::open, F::high, F::amount, F::preClose, F::low,
                              F::avgPrice, F::rise, F::flat, F::fall, F::amplitude};
std::vector<F> indexUs() {
  std::vector<F> f = kIndexHk;
  f.push_back(F::volumeRate);
  return f;
}
std::vector<F> etf(bool us) {
  return {F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::turnoverRate,
          F::amplitude, F::totalAssetEtf, F::week52High, F::bidAskRate,
          us ? F::circulationSharesETF : F::totalSharesEtf, F::week52Low, F::volumeRate, F::premium,
          F::underlying, F::avgPrice, F::currency, F::dividendRateTtm, F::lotSize};
}
const std::vector<F> kStockHs{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::turnoverRate,
                              F::totalMarketValue, F::limitUp, F::week52High, F::totalShares, F::limitDown,
                              F::week52Low, F::circulationMarketValue, F::perTtm, F::dpsTtm, F::circulationShares,
                              F::perLyr, F::dividendRateTtm, F::amplitude, F::pbr, F::volumeRate, F::ask,
                              F::avgPrice, F::bidAskRate, F::bid, F::lotSize};
const std::vector<F> kStockUs{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::turnoverRate,
                              F::totalMarketValue, F::perTtm, F::week52High, F::totalShares, F::perLyr,
                              F::week52Low, F::circulationMarketValue, F::pbr, F::dpsTtm, F::circulationShares,
                              F::volumeRate, F::dividendRateTtm, F::amplitude, F::bidAskRate, F::avgPrice,
                              F::entRate, F::lotSize};
const std::vector<F> kStockOther{F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::turnoverRate,
                                 F::totalMarketValue, F::perTtm, F::week52High, F::totalShares, F::perLyr,
                                 F::week52Low, F::circulationMarketValue, F::pbr, F::dpsTtm, F::circulationShares,
                                 F::volumeRate, F::dividendRateTtm, F::amplitude, F::bidAskRate, F::avgPrice,
                                 F::lotSize};

class AssetQuoteInfoTest : public test::KlineCardSimFixture {
protected:
  // The first warrant of the book of type `type` ("IL", "BU", "DC").
  QString warrantOf(const QString& type) const {
    for (const sim::BookWarrant& w : sim->universe().book().warrants()) {
      if (w.type == type && w.status == QStringLiteral("N")) return w.symbol;
    }
    return {};
  }
  QString plate() const {
    for (const sim::BookPlate* p : sim->universe().book().plates(sim::Exchange::hk, false)) {
      if (p->symbol.endsWith(QStringLiteral(".hk"))) return p->symbol;
    }
    return {};
  }
  // The quote of `symbol` fetched as the card fetches it, and its kind.
  static std::pair<quote::QuoteModelPtr, core::AssetTargetType> fetched(const QString& symbol) {
    quote::QuoteModels first = async::blockingWait(quote::QuoteFetchHandler::getStockQuoteList({symbol}));
    const core::AssetTargetType kind = trade_helper::getAssetTargetType(symbol, first.front().get());
    quote::QuoteModels models = async::blockingWait(quote::QuoteFetchHandler::getStockQuoteList({symbol}, kind));
    return {models.front(), kind};
  }
  AssetQuoteInfo* place(const QString& symbol, core::AssetTargetType kind, int width) {
    auto* block = new AssetQuoteInfo(symbol, core::SymbolUtils::market(symbol), kind, {}, page);
    block->setGeometry(0, 0, width, 48);
    block->show();
    return block;
  }
};

TEST_F(AssetQuoteInfoTest, EachKindAndMarketHasItsFiguresInOrder) {
  struct Case {
    QString symbol;
    core::AssetTargetType kind;
    std::vector<F> fields;
  };
  const std::vector<Case> cases{
      {plate(), core::AssetTargetType::plate, kPlate},
      {warrantOf(QStringLiteral("IL")), core::AssetTargetType::warrant, kInline},
      {warrantOf(QStringLiteral("BU")), core::AssetTargetType::warrant, kCbbc},
      {warrantOf(QStringLiteral("DC")), core::AssetTargetType::warrant, kWarrant},
      {QStringLiteral("000001.sh"), core::AssetTargetType::INDEX, kIndexHs},
      {QStringLiteral("399001.sz"), core::AssetTargetType::INDEX, kIndexHs},
      {QStringLiteral("HSI.hk"), core::AssetTargetType::INDEX, kIndexHk},
      {QStringLiteral(".DJI.us"), core::AssetTargetType::INDEX, indexUs()},
      {QStringLiteral("02800.hk"), core::AssetTargetType::etf, etf(false)},
      {QStringLiteral("SPY.us"), core::AssetTargetType::etf, etf(true)},
      {QStringLiteral("04246.hk"), core::AssetTargetType::bond, etf(false)},
      {QStringLiteral("600519.sh"), core::AssetTargetType::stock, kStockHs},
      {QStringLiteral("900901.sh"), core::AssetTargetType::bStock, kStockHs},
      {QStringLiteral("AAPL.us"), core::AssetTargetType::stock, kStockUs},
      {QStringLiteral("00700.hk"), core::AssetTargetType::stock, kStockOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.toStdString());
    ASSERT_FALSE(c.symbol.isEmpty());
    const auto [model, kind] = fetched(c.symbol);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(AssetQuoteInfo::generateFields(kind, core::SymbolUtils::market(c.symbol), *model), c.fields);
  }
  EXPECT_EQ(indexUs().size(), 11u);
}

TEST_F(AssetQuoteInfoTest, TheWidthDecidesHowManyFiguresShow) {
  struct Case {
    QString symbol;
    core::AssetTargetType kind;
    int width;
    std::vector<F> shown;
  };
  const std::vector<Case> cases{
      {QStringLiteral("00700.hk"), core::AssetTargetType::stock, 345, {F::open, F::high}},
      {QStringLiteral("00700.hk"), core::AssetTargetType::stock, 600, {F::open, F::high, F::amount, F::preClose}},
      {QStringLiteral("00700.hk"), core::AssetTargetType::stock, 100, {F::open}},
      {QStringLiteral(".DJI.us"), core::AssetTargetType::INDEX, 2000, indexUs()},
      {QStringLiteral(".DJI.us"), core::AssetTargetType::INDEX, 24 + 132 * 5, {F::open, F::high, F::amount, F::preClose, F::low}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.toStdString() + " " + std::to_string(c.width));
    AssetQuoteInfo* block = place(c.symbol, c.kind, c.width);
    EXPECT_EQ(block->shownFields(), c.shown);
    EXPECT_EQ(block->height(), 48);
    delete block;
  }
  EXPECT_EQ(AssetQuoteInfo::columnsFor(345), 2);
  EXPECT_EQ(AssetQuoteInfo::columnsFor(24 + 131), 1);
  EXPECT_EQ(AssetQuoteInfo::columnsFor(24 + 132), 1);
  EXPECT_EQ(AssetQuoteInfo::columnsFor(24 + 264), 2);
}

TEST_F(AssetQuoteInfoTest, TheBookGivesTheFiguresOfEveryKind) {
  struct Case {
    QString symbol;
    std::vector<F> filled;
  };
  const std::vector<Case> cases{
      {warrantOf(QStringLiteral("IL")), {F::open, F::high, F::amount, F::upperStrikes, F::lowerStrikes, F::maturityDate}},
      {warrantOf(QStringLiteral("BU")), {F::open, F::premium, F::callLevel, F::strike, F::gearingRate, F::lotSize}},
      {warrantOf(QStringLiteral("DC")), {F::open, F::premium, F::iv, F::strike, F::breakeven, F::lastTradingDate}},
      {QStringLiteral("02800.hk"), {F::open, F::amount, F::totalAssetEtf, F::totalSharesEtf, F::currency}},
      {QStringLiteral("SPY.us"), {F::open, F::amount, F::totalAssetEtf, F::circulationSharesETF}},
      {QStringLiteral("000001.sh"), {F::open, F::volume, F::rise, F::fall}},
      {QStringLiteral(".DJI.us"), {F::open, F::amount, F::rise, F::fall}},
      {QStringLiteral("600519.sh"), {F::open, F::limitUp, F::limitDown, F::perTtm, F::lotSize}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.toStdString());
    const auto [model, kind] = fetched(c.symbol);
    AssetQuoteInfo* block = place(c.symbol, kind, 345);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->itemRebuilds() >= 2; }, 15000));
    for (const quotes::AssetDashboardItemModel& item : block->itemModels()) {
      if (std::find(c.filled.begin(), c.filled.end(), item.field) == c.filled.end()) continue;
      EXPECT_NE(item.value(), QStringLiteral("--")) << quotes::QuoteSnapshotFieldConvert::name(item.field).toStdString();
    }
    delete block;
  }
}

TEST_F(AssetQuoteInfoTest, AStockStatusPushRepaintsWithoutFormattingTheCellsAgain) {
  const QString symbol = QStringLiteral("00700.hk");
  (void)fetched(symbol);
  AssetQuoteInfo* block = place(symbol, core::AssetTargetType::stock, 600);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->subscription()->isRegistered(); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol, sim::subscribeCode(FeedKind::stockStatus)); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->itemRebuilds() >= 2; }, 15000));
  // The subscriptions' first pushes have come and gone. The wait lets events
  // through: a push that arrives while the loop sleeps would otherwise wait in
  // its queue until after the check and come in one turn with the next push.
  int seen = -1;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    const int now = block->itemRebuilds();
    const bool still = now == seen;
    seen = now;
    QTest::qWait(200);
    return still && block->itemRebuilds() == now;
  }, 15000));
  const int rebuilds = block->itemRebuilds();
  const int paints = block->paints();

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::stockStatus, symbol, {{"marketStatus", 5}}), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->paints() > paints; }));
  EXPECT_EQ(block->itemRebuilds(), rebuilds);

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::snapshot, symbol, {{"open", 301.4}, {"time", hkTimeAhead(5).toStdString()}}),
            1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->itemRebuilds() > rebuilds; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return block->itemModels().front().value() == QStringLiteral("301.400"); }))
      << block->itemModels().front().value().toStdString();
  delete block;
}

}  // namespace
}  // namespace qorvi::module::custom
