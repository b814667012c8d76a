// The industry list live against the simulator's sockets: a pushed index quote
// changes its row, and the server's subscription set follows the rows in view
// as the list scrolls away from its top and back.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/http_manager.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "async/blocking_wait.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::MarketType;
using sim::FeedKind;
using sim::Market;

class IndustryLiveTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    if (HasFatalFailure()) return;
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::HttpManager::shared().init(quote::Env::dev);
    IndustryConceptListContent::setPermissionRefresh([]() -> QCoro::Task<void> { co_return; });
  }

  void TearDown() override {
    IndustryConceptListContent::setPermissionRefresh({});
    quote::HttpManager::shared().resetForTesting();
    LiveQuoteSimFixture::TearDown();
  }
};

TEST_F(IndustryLiveTest, PushedIndexQuoteChangesItsRowAndTheSubscriptionFollowsScrolling) {
  IndustryConceptListContent content(quote::MarketType::hk, quote::MarketPlateType::industry);
  content.resize(600, 200);  // three or four 50 px rows in view
  content.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
  // The rows the server ranks now, not a page an earlier list left in the cache.
  ASSERT_TRUE(async::blockingWait(content.refresh()));
  ASSERT_GE(content.rows().size(), 20u);

  // Three Hong Kong industries go by the exchange's bare codes: without a
  // market part they are never sent on the socket, so the checks below read
  // only the rows with one. They rank anywhere as the session moves.
  const auto symbolAt = [&](int row) {
    return row >= 0 && row < static_cast<int>(content.rows().size()) && content.rows()[static_cast<std::size_t>(row)]
               ? content.rows()[static_cast<std::size_t>(row)]->symbol
               : QString();
  };
  const auto onTheWire = [](const QString& symbol) { return symbol.contains(u'.'); };
  const auto firstOnTheWire = [&](int from, int to) {
    for (int row = from; row <= to; ++row) {
      if (onTheWire(symbolAt(row))) return symbolAt(row);
    }
    return QString();
  };
  const QString first = firstOnTheWire(0, 2);
  const QString last = symbolAt(19);
  ASSERT_FALSE(first.isEmpty());

  // The first rows are held by the server, the twentieth (out of view and
  // beyond the ten below it) is not.
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(first, 20); })) << feed->subscriptionTexts(Market::hk).join(u'\n').toStdString();
  if (onTheWire(last)) EXPECT_FALSE(serverHolds(last, 20));

  // The list may load again while the test runs (the application coming back
  // to the foreground refreshes it) and the market reorders its rows during
  // the session, so rows are found by symbol and the view is read as it is now.
  const auto rowFor = [&](const QString& symbol) -> const quote::QuoteModel* {
    for (const quote::QuoteModelPtr& row : content.rows()) {
      if (row && row->symbol.compare(symbol, Qt::CaseInsensitive) == 0) return row.get();
    }
    return nullptr;
  };

  // A push for a top sector changes its row and repaints the table.
  table::GridView* view = content.table()->view();
  quote::test::PaintCounter paints(view->viewport());
  const QString time = qorvi::test::now().addSecs(8 * 3600 + 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_GE(feed->pushKind(Market::hk, FeedKind::indexQuote, first,
                           {{"last", 1234.5}, {"change", 119.0}, {"changeRate", 9.87}, {"time", time.toStdString()}}),
            1);
  ASSERT_TRUE(test::waitUntil([&] {
    const quote::QuoteModel* row = rowFor(first);
    return row && IndustryConceptListContent::rateText(*row) == QStringLiteral("+9.87%");
  }));
  EXPECT_TRUE(test::waitUntil([&] { return paints.paints > 0; }));

  // Away from the top, every row in view joins the server's set and the top
  // rows, more than ten rows above them, leave it.
  const auto heldAwayFromTheTop = [&] {
    view = content.table()->view();
    const auto [from, to] = view->visibleRange();
    if (from <= 12 || to < from) return false;
    for (int row = from; row <= to; ++row) {
      if (onTheWire(symbolAt(row)) && !serverHolds(symbolAt(row), 20)) return false;
    }
    for (int row = 0; row < 2; ++row) {
      const QString top = symbolAt(row);
      if (!onTheWire(top)) continue;
      for (int near = from - 10; near <= to + 10; ++near) {
        if (symbolAt(near).compare(top, Qt::CaseInsensitive) == 0) return false;  // also ranked lower down
      }
      if (serverHolds(top, 20)) return false;
    }
    return true;
  };
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  ASSERT_TRUE(test::waitUntil([&] {
    if (view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum() / 2) {
      view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());  // a reload went back to the top
    }
    return heldAwayFromTheTop();
  })) << feed->subscriptionTexts(Market::hk).join(u'\n').toStdString() << "\nrows " << content.rows().size()
      << ", in view " << view->visibleRange().first << ".." << view->visibleRange().second << " ("
      << symbolAt(view->visibleRange().first).toStdString() << ".." << symbolAt(view->visibleRange().second).toStdString()
      << "), top " << symbolAt(0).toStdString();
  // And back at the top, the first rows are held again.
  view->verticalScrollBar()->setValue(0);
  ASSERT_TRUE(test::waitUntil([&] {
    const QString top = firstOnTheWire(0, 2);
    return !top.isEmpty() && serverHolds(top, 20);
  })) << feed->subscriptionTexts(Market::hk).join(u'\n').toStdString();
}

}  // namespace
}  // namespace qorvi::module::quotes
