// The trade statistics screen drawn in both themes: the overview, the split's
// grey circle for a day without trades, the pinned header and the level rows
// whose share bars start in the buy colour.
#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "app_theme/trade_statistics_style.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>

namespace qorvi::module::quotes {
namespace {

using ticks::StatisticsDetails;
using ticks::StatisticsOverview;

bool closeTo(QColor a, QColor b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

std::vector<StatisticsDetails> levels(int n) {
  std::vector<StatisticsDetails> out;
  for (int i = 0; i < n; ++i) {
    StatisticsDetails d;
    d.date = QDate(2024, 3, 8);
    d.price = 320.0 - 0.2 * i;
    d.buyVolume = 6000 - 10 * i;
    d.sellVolume = 3000;
    d.neutralVolume = 1000;
    d.volume = *d.buyVolume + 4000;
    d.totalPercent = 100.0 / n;
    out.push_back(d);
  }
  return out;
}

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

TEST(TradeStatisticsRenderTest, OverviewSplitAndLevelRowsInBothThemes) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    TradeStatistics screen(QStringLiteral("00700.hk"), quote::MarketType::hk);
    screen.resize(480, 900);
    screen.show();
    test::drainEvents();
    auto& vm = screen.viewModel();
    vm.tradingDays = QStringList{QStringLiteral("2024-03-08")};
    vm.date = std::optional<QString>(QStringLiteral("2024-03-08"));
    vm.overview = std::optional<StatisticsOverview>(StatisticsOverview::zeros(QStringLiteral("00700.hk"), QDate(2024, 3, 8)));
    vm.preClose = 319.0;
    vm.details = levels(40);
    test::drainEvents();
    const QImage image = screen.grab().toImage();

    // The grey circle of a day without a split.
    const auto* sections = screen.sections();
    ASSERT_TRUE(sections->showsGreyCircle());
    const QPoint circle = sections->mapTo(&screen, sections->pieRect().center().toPoint());
    EXPECT_TRUE(closeTo(image.pixelColor(circle), t.color().primaryDivider)) << image.pixelColor(circle).name().toStdString();

    // The first level's bar begins in the buy colour.
    auto* table = screen.table();
    const QRectF share = table->cellRect(StatisticsTableRows::kFirstLevelRow, StatisticsTableRows::share);
    ASSERT_TRUE(share.isValid());
    const theme::StatisticsTableStyle st;
    const QPoint barStart = table->viewport()->mapTo(&screen, QPoint(static_cast<int>(share.left() + st.shareGap + 2),
                                                                     static_cast<int>(share.center().y())));
    EXPECT_TRUE(closeTo(image.pixelColor(barStart), t.raiseFall(t.color().fall, t.color().raise)))
        << image.pixelColor(barStart).name().toStdString();
    // The header sits right under the sections, the same width as the list.
    EXPECT_EQ(screen.tableHeader()->width(), table->viewport()->width());
    EXPECT_NEAR(screen.tableHeader()->y(), table->rowRect(StatisticsTableRows::kHeaderRow).top(), 1);
  }
}

TEST(TradeStatisticsRenderTest, HeaderStaysPinnedOnceScrolledThere) {
  TradeStatistics screen(QStringLiteral("00700.hk"), quote::MarketType::hk);
  screen.resize(480, 600);
  screen.show();
  test::drainEvents();
  screen.viewModel().details = levels(200);
  test::drainEvents();
  auto* table = screen.table();
  table->setVerticalOffset(2000);
  test::drainEvents();
  EXPECT_EQ(screen.tableHeader()->y(), static_cast<int>(table->bodyTop()));
  EXPECT_TRUE(screen.tableHeader()->isVisible());
}

}  // namespace
}  // namespace qorvi::module::quotes
