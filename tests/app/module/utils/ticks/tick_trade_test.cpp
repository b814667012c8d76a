// The tick panel: "更多" reports its click and opens the order-book window
// through the bound opener, or logs one warning without a binding; the
// display type picks the ticks' session; the side panel's row texts and bars.
#include "../../main/click_records.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/ticks/statistics_handicap.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/module/utils/ticks/ticks.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ticks {
namespace {

QStringList& warnings() {
  static QStringList list;
  return list;
}

void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && QString::fromLatin1(context.category) == QLatin1String("qorvi.quotes.openers")) {
    warnings() << message;
  }
}

TEST(TickTradeTest, MoreOpensTheBoundOrderBookWindowAndReportsTheClick) {
  main::test::ClickRecords records;
  QStringList opened;
  QuoteWindowOpeners::bindStockHandicap([&](const QString& symbol) { opened << symbol; });
  TickTrade panel(QStringLiteral("00700.hk"), quote::MarketType::hk);
  panel.resize(480, TickTrade::kHeight);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.moreRect().center());
  EXPECT_EQ(opened, QStringList{QStringLiteral("00700.hk")});
  EXPECT_TRUE(records.keys().contains(QStringLiteral("clickHandicapTickTrade")));
  // Unbound: still reported, nothing opened, one warning.
  QuoteWindowOpeners::bindStockHandicap({});
  records.clear();
  warnings().clear();
  const auto previous = qInstallMessageHandler(recordWarning);
  QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.moreRect().center());
  qInstallMessageHandler(previous);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(records.keys().contains(QStringLiteral("clickHandicapTickTrade")));
  EXPECT_EQ(warnings().size(), 1);
  // A click beside the link does nothing.
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_EQ(opened.size(), 1);
}

TEST(TickTradeTest, TheDisplayTypeGivesTheSessionAndTheRefreshReachesBothHalves) {
  using K = profile::KLineType;
  using P = quote::USTradePhaseType;
  const std::vector<std::pair<std::optional<K>, std::optional<P>>> cases{{K::preTimeSharing, P::preMarket},
                                                                         {K::inTimeSharing, P::middleMarket},
                                                                         {K::postTimeSharing, P::afterMarket},
                                                                         {K::timeSharing, std::nullopt},
                                                                         {K::dayKLine, std::nullopt},
                                                                         {std::nullopt, std::nullopt}};
  for (const auto& [type, phase] : cases) EXPECT_EQ(TickTrade::phaseFor(type), phase);
  TickTrade panel(QStringLiteral("AAPL.us"), quote::MarketType::us, K::preTimeSharing);
  EXPECT_EQ(panel.ticks()->phase(), P::preMarket);
  const auto keys = panel.loadableKeys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].currentWidget(), panel.ticks());
  EXPECT_EQ(keys[1].currentWidget(), panel.statistics());
}

TEST(StatisticsHandicapTest, RowTextsAndBarParts) {
  EXPECT_EQ(StatisticsHandicap::priceText(QStringLiteral("00700.hk"), 10500), QStringLiteral("10.500K"));
  EXPECT_EQ(StatisticsHandicap::priceText(QStringLiteral("000001.sz"), 10000.5), QStringLiteral("10.00K"));
  EXPECT_EQ(StatisticsHandicap::priceText(QStringLiteral("00700.hk"), 320.4), QStringLiteral("320.400"));
  EXPECT_EQ(StatisticsHandicap::volumeText(12000), QStringLiteral("12.0K"));
  struct Case {
    double volume, buy, sell, neutral;
    std::array<qreal, 4> parts;
  };
  const std::vector<Case> cases{{100, 50, 30, 20, {0, 10, 15, 25}},
                                {50, 50, 0, 0, {25, 0, 0, 25}},
                                {0, 0, 0, 0, {50, 0, 0, 0}}};
  for (const auto& c : cases) {
    StatisticsDetails level;
    level.volume = c.volume;
    level.buyVolume = c.buy;
    level.sellVolume = c.sell;
    level.neutralVolume = c.neutral;
    const auto parts = StatisticsHandicap::barParts(level, 100, 50);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(parts[i], c.parts[i]) << c.volume << " part " << i;
  }
}

}  // namespace
}  // namespace qorvi::module::ticks
