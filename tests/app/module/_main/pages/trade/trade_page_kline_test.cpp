// The trade page's security header: the refresh button and the level label
// per quote level, the name's size from 15 characters, a reload that touches
// the chart only while it is expanded (and fails with it), the refresh turn
// held until the snapshot is in and 200 ms more (fake clock), nothing for an
// empty symbol, and the header drawn in both themes.
#include "app/module/_main/pages/trade/trade_page_kline.h"

#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/quote_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

// A chart section whose load answers as told.
class HeaderTestChart final : public QWidget, public base::LoadableMixin {
public:
  HeaderTestChart(base::LoadableKey key, bool loads, int* loadsSeen) : _loads(loads), _seen(loadsSeen) {
    key.attach(this);
    setFixedHeight(120);
  }
  QCoro::Task<bool> loadData() override {
    ++*_seen;
    co_return _loads;
  }

private:
  bool _loads;
  int* _seen;
};

void cacheName(const QString& symbol, const QString& name) {
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
  model->name = name;
  model->nameCn = name;
  model->nameEn = name;
}

class TradePageKLineTest : public testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::instance().setThemeType(*GetParam());
  }
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }

  std::unique_ptr<TradePageKLine> make(QString symbol, core::QuoteLevel level, bool chartLoads = true) {
    TradePageKLine::Options o;
    o.fetchQuote = [this](QString) -> QCoro::Task<void> {
      ++fetches;
      co_await fetchGate.future();
    };
    o.chart = [this, chartLoads](const QString&, core::MarketType, core::AssetTargetType, base::LoadableKey key) {
      ++charts;
      return new HeaderTestChart(key, chartLoads, &chartLoadsSeen);
    };
    o.clock = &clock;
    auto header = std::make_unique<TradePageKLine>(std::move(symbol), level, std::move(o));
    header->resize(618, 60);
    header->show();
    qorvi::test::drainEvents();
    return header;
  }

  clock::FakeClock clock;
  async::Completer<void> fetchGate;
  int fetches = 0;
  int charts = 0;
  int chartLoadsSeen = 0;
};

TEST_P(TradePageKLineTest, TheLevelDecidesTheRefreshButtonAndTheLabel) {
  const struct {
    core::QuoteLevel level;
    bool refresh;
    const char* label;
  } rows[] = {
      {core::QuoteLevel::realtime, false, ""},
      {core::QuoteLevel::delay, false, "延时15分钟报价"},
      {core::QuoteLevel::bmp, true, "BMP报价(需手动更新)"},
  };
  cacheName(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"));
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.label));
    auto header = make(QStringLiteral("00700.HK"), row.level);
    EXPECT_EQ(header->hasRefreshButton(), row.refresh);
    EXPECT_EQ(header->refreshButton() != nullptr, row.refresh);
    EXPECT_EQ(header->marketTime()->levelText(), QString::fromUtf8(row.label));
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(header.get())).join(QString());
    EXPECT_TRUE(texts.contains(QStringLiteral("腾讯控股"))) << texts.toStdString();
    if (*row.label) EXPECT_TRUE(texts.contains(QString::fromUtf8(row.label))) << texts.toStdString();
    // Drawn on the theme's button ground.
    const QImage image = header->grab().toImage();
    const QPoint corner = header->chartButton()->mapTo(header.get(), QPoint(2, header->chartButton()->height() / 2));
    EXPECT_EQ(image.pixelColor(corner).rgb(), theme::AppTheme::instance().color().placeholderBackground.rgb());
  }
}

TEST_P(TradePageKLineTest, ANameOfFifteenCharactersIsDrawnSmaller) {
  cacheName(QStringLiteral("01234.hk"), QStringLiteral("一二三四五六七八九十一二三四"));
  cacheName(QStringLiteral("01235.hk"), QStringLiteral("一二三四五六七八九十一二三四五"));
  EXPECT_EQ(make(QStringLiteral("01234.hk"), core::QuoteLevel::realtime)->namePixelSize(), 14);
  EXPECT_EQ(make(QStringLiteral("01235.hk"), core::QuoteLevel::realtime)->namePixelSize(), 12);
}

TEST_P(TradePageKLineTest, AReloadTouchesTheChartOnlyWhileItIsExpanded) {
  auto header = make(QStringLiteral("00700.hk"), core::QuoteLevel::realtime, false);
  EXPECT_TRUE(header->loadableKeys().empty());
  EXPECT_TRUE(async::blockingWait(header->loadData()));
  EXPECT_EQ(charts, 0);
  EXPECT_EQ(chartLoadsSeen, 0);

  QTest::mouseClick(header->chartButton(), Qt::LeftButton);
  qorvi::test::drainEvents();
  ASSERT_TRUE(header->isShowKLine());
  ASSERT_NE(header->chart(), nullptr);
  EXPECT_EQ(charts, 1);
  EXPECT_FALSE(async::blockingWait(header->loadData())) << "the chart's failed load fails the reload";
  EXPECT_EQ(chartLoadsSeen, 1);

  QTest::mouseClick(header->chartButton(), Qt::LeftButton);
  qorvi::test::drainEvents();
  EXPECT_FALSE(header->isShowKLine());
  EXPECT_EQ(header->chart(), nullptr) << "collapsing removes the chart";
  EXPECT_TRUE(async::blockingWait(header->loadData()));
  EXPECT_EQ(chartLoadsSeen, 1);
}

TEST_P(TradePageKLineTest, TheRefreshTurnsUntilTheSnapshotIsInAndAMomentMore) {
  auto header = make(QStringLiteral("00700.hk"), core::QuoteLevel::bmp);
  fetchGate.complete();  // the opening fetch
  qorvi::test::drainEvents();
  const int before = fetches;
  async::Completer<void> held;
  fetchGate = std::move(held);
  QTest::mouseClick(header->refreshButton(), Qt::LeftButton);
  qorvi::test::drainEvents();
  EXPECT_EQ(fetches, before + 1);
  EXPECT_TRUE(header->refreshing());
  QTest::mouseClick(header->refreshButton(), Qt::LeftButton);
  EXPECT_EQ(fetches, before + 1) << "one refresh at a time";
  fetchGate.complete();
  qorvi::test::drainEvents();
  EXPECT_TRUE(header->refreshing());
  clock.advance(std::chrono::milliseconds(199));
  qorvi::test::drainEvents();
  EXPECT_TRUE(header->refreshing());
  clock.advance(std::chrono::milliseconds(1));
  qorvi::test::drainEvents();
  EXPECT_FALSE(header->refreshing());
  EXPECT_EQ(header->refreshTurn(), 0.0);
}

TEST_P(TradePageKLineTest, AnEmptySymbolShowsNothing) {
  auto header = make(QString(), core::QuoteLevel::bmp);
  EXPECT_EQ(header->sizeHint().height(), 0) << "an empty box";
  EXPECT_EQ(header->chartButton(), nullptr);
  EXPECT_EQ(fetches, 0);
  header->setArguments(QStringLiteral("00700.HK"), core::QuoteLevel::bmp);
  EXPECT_GT(header->sizeHint().height(), 0);
  EXPECT_NE(header->chartButton(), nullptr);
  EXPECT_EQ(header->assetId(), QStringLiteral("00700.hk"));
  EXPECT_EQ(fetches, 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, TradePageKLineTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const testing::TestParamInfo<const theme::ThemeType*>& info) {
                           return info.index == 0 ? "light" : "dark";
                         });

}  // namespace
}  // namespace qorvi::module::main2::trade
