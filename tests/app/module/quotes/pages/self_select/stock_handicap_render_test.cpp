// The order-book window's page offscreen in both themes: the price line's
// colour and arrow, the tick grid's columns and highlighted push, the
// statistics tab for a Hong Kong and a US security (panel width, pickers,
// level colours without a previous close, shares of a day without volume),
// and the window kind's description.
#include "app/module/quotes/pages/self_select/stock_handicap_page.h"
#include "app/module/quotes/pages/self_select/stock_handicap_window_info.h"
#include "app/module/quotes/pages/self_select/ticks_detail_page.h"
#include "app/module/quotes/pages/self_select/trade_statistics_page.h"
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/self_select/stock_handicap_window.h"
#include "app/core/window/window_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>

namespace qorvi::module::quotes {
namespace {

using quote::TradeModel;
using ticks::StatisticsDetails;
using ticks::StatisticsOverview;

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

bool closeToStockHandicapRender(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

TradeModel tapeTick(int i) {
  TradeModel t;
  t.tickerId = i;
  t.time = QStringLiteral("2026-12-18 10:%1:%2").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
  t.price = 320.0 + (i % 5) * 0.2;
  t.volume = 100 * (i % 7 + 1);
  t.directionCode = i % 2 ? QStringLiteral("B") : QStringLiteral("S");
  t.symbol = QStringLiteral("00700.hk");
  return t;
}

ticks::TradeListFetch tapeOf(int count) {
  return [count](QString, quote::USTradePhaseType, int pageSize, std::optional<QString> tickerId,
                 std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
    std::vector<TradeModel> out;
    const int top = tickerId ? tickerId->toInt() : count;
    for (int i = top; i > 0 && static_cast<int>(out.size()) < pageSize; --i) out.push_back(tapeTick(i));
    co_return app_core::Success<std::vector<TradeModel>>{std::move(out)};
  };
}

std::vector<StatisticsDetails> levels(int n) {
  std::vector<StatisticsDetails> out;
  for (int i = 0; i < n; ++i) {
    StatisticsDetails d;
    d.date = QDate(2026, 12, 18);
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

TEST(StockHandicapRenderTest, PriceLineAndTickGridInBothThemes) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    StockHandicapViewModel vm(QStringLiteral("00700.hk"), false);
    StockHandicapPage page(vm, nullptr, tapeOf(400));
    page.resize(800, 540);
    page.show();
    auto snapshot = std::make_shared<quote::SnapshotModel>();
    snapshot->last = 318.2;
    snapshot->preClose = 320.0;
    snapshot->change = -1.8;
    snapshot->changeRate = -0.5625;
    vm.setQuoteModel(std::make_shared<quote::QuoteModel>(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"),
                                                         std::nullopt, std::nullopt, snapshot));
    TicksDetailViewModel& ticks = page.ticks()->viewModel();
    ASSERT_TRUE(test::waitUntil([&] { return !ticks.isLoading() && ticks.count() >= ticks.rowCount() * ticks.visibleColumnCount(); }));
    ticks.onQuoteChanged(tapeTick(401));
    test::drainEvents();
    TicksGridView* grid = page.ticks()->page()->grid();
    grid->repaint();
    const QImage image = grid->grab().toImage();

    // The price line: falling, so the fall colour and the fall arrow.
    EXPECT_EQ(page.info()->arrow(), theme::glyph::fallArrow);
    EXPECT_TRUE(closeToStockHandicapRender(page.info()->themeColor(), t.raiseFall(t.color().raise, t.color().fall)));
    const QStringList line = test::textsOf(test::paintedTexts(page.info()));
    ASSERT_GE(line.size(), 4);
    EXPECT_EQ(line[0], QStringLiteral("腾讯控股"));

    // 230-px columns with a divider after each; only the columns in view painted.
    EXPECT_EQ(ticks.rowCount(), grid->height() / 30);
    EXPECT_EQ(grid->paintedColumns(), ticks.visibleColumnCount());
    EXPECT_TRUE(closeToStockHandicapRender(image.pixelColor(230, grid->height() / 2), t.color().primaryDivider))
        << image.pixelColor(230, grid->height() / 2).name().toStdString();
    // The newest tick, just pushed, at the bottom of the first column and flashing.
    const QRectF newest = grid->tileRect(0, ticks.tilesInColumn(0) - 1);
    EXPECT_EQ(ticks.indexAt(0, ticks.tilesInColumn(0) - 1), 0);
    EXPECT_NEAR(newest.bottom(), grid->height(), 0.5);
    // The flash rises from nothing over its first half: some frame of it shows.
    EXPECT_TRUE(test::waitUntil([&] {
      grid->repaint();
      const QImage now = grid->grab().toImage();
      return !closeToStockHandicapRender(now.pixelColor(newest.topLeft().toPoint() + QPoint(3, 3)), t.color().panelBackground, 2);
    }, 400));
    // The grid's border box starts 16 below the price line, in the divider colour.
    const QImage framed = page.ticks()->page()->grab().toImage();
    EXPECT_TRUE(closeToStockHandicapRender(framed.pixelColor(100, 8), t.color().panelBackground));
    EXPECT_TRUE(closeToStockHandicapRender(framed.pixelColor(100, 16), t.color().primaryDivider));
    EXPECT_EQ(grid->mapTo(page.ticks()->page(), QPoint(0, 0)), QPoint(1, 17));
  }
}

TEST(StockHandicapRenderTest, StatisticsTabForHongKongAndUsInBothThemes) {
  for (const theme::ThemeType* type : themes) {
    for (const QString symbol : {QStringLiteral("00700.hk"), QStringLiteral("AAPL.us")}) {
      SCOPED_TRACE(type->name().toStdString() + " " + symbol.toStdString());
      auto& t = theme::AppTheme::instance();
      t.setThemeType(*type);
      auto* vm = new TradeStatisticsViewModel(symbol, false);
      TradeStatisticsContainer container(vm);
      container.resize(752, 440);
      container.show();
      test::drainEvents();
      ASSERT_EQ(vm->columns().size(), 5u) << "columns after the first frame";
      vm->applyTradeDays({QStringLiteral("2026-12-18"), QStringLiteral("2026-12-17")}, QStringLiteral("2026-12-18"));
      vm->applyRows(levels(30));
      StatisticsOverview o;
      o.totalVolume = 0;
      o.totalBuyVolume = 10;
      o.totalSellVolume = 5;
      o.totalNeutralVolume = 1;
      o.avgPrice = 319.5;
      o.totalNum = 1234;
      vm->applyOverview(o);
      test::drainEvents();
      TradeStatisticsPage* page = container.page();
      const bool us = symbol.endsWith(u"us");
      EXPECT_EQ(page->panelWidth(), us ? 240 : 210);
      EXPECT_EQ(page->sessionSelect() != nullptr, us);
      // A day of no total volume has no shares to divide into.
      EXPECT_EQ(vm->buyPercent(), 0.0);
      EXPECT_FALSE(page->summary()->showsGreyDisc());
      EXPECT_FALSE(page->summary()->pie()->isHidden());
      EXPECT_EQ(page->summary()->figureTexts()[1], QStringLiteral("1234"));

      // Without a previous close every price is flat; with one, above it rises.
      auto* table = page->table();
      EXPECT_TRUE(closeToStockHandicapRender(table->priceColor(320.0), t.color().flat));
      vm->applyPreClose(319.0);
      test::drainEvents();
      EXPECT_TRUE(closeToStockHandicapRender(table->priceColor(320.0), t.color().raiseFall(1.0)));
      EXPECT_TRUE(closeToStockHandicapRender(table->priceColor(318.0), t.color().raiseFall(-1.0)));
      ASSERT_EQ(table->rowCount(), 30);
      EXPECT_EQ(table->rowTexts(0).percent, QStringLiteral("3.33%"));
      EXPECT_EQ(table->rowTexts(0).price, QStringLiteral("320.000"));

      table->repaint();
      const QImage image = table->grab().toImage();
      // Rows alternate between the panel background and the banded colour.
      EXPECT_TRUE(closeToStockHandicapRender(image.pixelColor(2, 28 + 14), t.color().panelBackground));
      EXPECT_TRUE(closeToStockHandicapRender(image.pixelColor(2, 56 + 14), t.color().extra20));
      // The largest level's bar starts in the buy colour after its percent.
      const auto widths = table->columnWidths();
      const qreal percentLeft = widths[0] + widths[1] + widths[2] + widths[3];
      const QPoint bar(static_cast<int>(percentLeft + widths[4] / 2), 28 + 14);
      EXPECT_TRUE(closeToStockHandicapRender(image.pixelColor(bar), t.raiseFall(t.color().fall, t.color().raise)))
          << image.pixelColor(bar).name().toStdString();
      // The date picker marks nothing as today in 2026-12-18 unless it is.
      EXPECT_EQ(page->dateSelect()->selectedItem().value, QStringLiteral("2026-12-18"));
    }
  }
}

TEST(StockHandicapRenderTest, TheWindowKindDescribesItselfAndAnswersNothing) {
  const Json args = self_select::StockHandicapWindow::arguments(QStringLiteral("00700.hk"));
  EXPECT_EQ(args, (Json{{"type", "stock_handicap"}, {"symbol", "00700.hk"}}));
  const auto options = self_select::StockHandicapWindow::windowOptions();
  EXPECT_EQ(options.size, QSize(800, 540));
  EXPECT_EQ(options.minimumSize, QSize(800, 540));
  EXPECT_TRUE(options.center);

  auto info = std::dynamic_pointer_cast<StockHandicapWindowInfo>(stockHandicapWindowInfoCreator(args));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->symbol(), QStringLiteral("00700.hk"));
  EXPECT_EQ(info->type(), QStringLiteral("stock_handicap"));
  EXPECT_EQ(info->title(nullptr), QStringLiteral("逐笔明细/成交统计"));
  for (const Json& missing : {Json{{"type", "stock_handicap"}}, Json{{"symbol", 7}}, Json()}) {
    auto none = std::dynamic_pointer_cast<StockHandicapWindowInfo>(stockHandicapWindowInfoCreator(missing));
    EXPECT_EQ(none->symbol(), QString());
  }
  const auto groups = info->methodGroups();
  std::vector<QString> names;
  for (const auto& [name, group] : groups) names.push_back(name);
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("ChangeNotifierShared"), QStringLiteral("quote_server"),
                                         QStringLiteral("stock_handicap")}));
  for (const char* method : {"anything", "", "show"}) {
    EXPECT_TRUE(async::blockingWait(groups.at(QStringLiteral("stock_handicap"))->onCall(0, QString::fromLatin1(method), Json{{"a", 1}})).is_null());
  }
  registerStockHandicapWindow();
  EXPECT_TRUE(window::WindowManager::instance().isRegistered(QStringLiteral("stock_handicap")));
}

}  // namespace
}  // namespace qorvi::module::quotes
