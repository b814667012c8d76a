// The full-screen chart's header offscreen, over hand-made quotes: its six
// figures, pushes, subscriptions by kind, the title block with and without
// an asset list, the close button, the data area's columns, both themes.
#include "app/module/env_types/environment_data.h"
#include "app/module/quotes/pages/kline_detail/kline_header.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::AssetTargetType;
using F = QuoteSnapshotField;

theme::AppTheme::Options headerThemeOptions() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

quote::QuoteModel& headerCached(const QString& symbol, qint64 stockType) {
  quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
  m->snapshot = std::make_shared<quote::SnapshotModel>(symbol);
  m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(symbol);
  m->staticInfo->stockType = stockType;
  m->staticInfo->lotSize = 100;
  m->name = QStringLiteral("腾讯控股");
  auto& s = *m->snapshot;
  s.preClose = 300;
  s.high = 312;
  s.low = 295;
  s.open = 301;
  s.last = 310;
  s.change = 10;
  s.changeRate = 3.33;
  s.volume = 12345678;
  s.amount = 3.8e9;
  s.time = QStringLiteral("2026-12-18 10:31:05");
  return *m;
}

quote::Dispatcher headerPush(const QString& symbol, quote::MessageRespCmd cmd) {
  quote::Dispatcher d;
  d.cmd = cmd;
  d.symbol = symbol;
  return d;
}

class KLineHeaderTest : public ::testing::Test {
protected:
  theme::AppTheme appTheme{headerThemeOptions()};
};

TEST_F(KLineHeaderTest, SixFiguresFromTheCacheAndAStatusPushOnlyRebuilds) {
  quote::QuoteModel& m = headerCached(QStringLiteral("00700.HK"), 1);
  KLineHeader header(m.symbol, AssetTargetType::stock, {}, {});
  const auto& items = header.itemModels();
  ASSERT_EQ(items.size(), 6u);
  const std::vector<F> order{F::high, F::low, F::open, F::preClose, F::volume, F::amount};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(items[i].field, order[i]);
  EXPECT_EQ(items[0].value(), QStringLiteral("312.000"));
  EXPECT_EQ(items[0].valueType, ValueType::rise);
  EXPECT_EQ(items[1].valueType, ValueType::fall);
  EXPECT_EQ(items[3].valueType, std::nullopt);
  EXPECT_EQ(header.itemUpdates(), 1);
  const int rebuilds = header.rebuilds();

  m.snapshot->high = 320;
  header.onPush(headerPush(m.symbol, quote::MessageRespCmd::stockStatus));
  EXPECT_EQ(header.itemUpdates(), 1);
  EXPECT_EQ(header.rebuilds(), rebuilds + 1);
  EXPECT_EQ(header.itemModels()[0].value(), QStringLiteral("312.000"));
  header.onPush(headerPush(m.symbol, quote::MessageRespCmd::snapshot));
  EXPECT_EQ(header.itemUpdates(), 2);
  EXPECT_EQ(header.itemModels()[0].value(), QStringLiteral("320.000"));
  header.onPush(headerPush(QStringLiteral("00005.HK"), quote::MessageRespCmd::snapshot));
  EXPECT_EQ(header.itemUpdates(), 2);
  // The data area shows the pushed value with spaced two-character labels.
  EXPECT_EQ(header.dataArea()->items()[0].label, QStringLiteral("最\u3000高"));
  EXPECT_EQ(header.dataArea()->items()[0].value, QStringLiteral("320.000"));
  EXPECT_EQ(header.dataArea()->items()[4].label, QStringLiteral("成交量"));
}

TEST_F(KLineHeaderTest, IndexesAndPlatesSubscribeIndexQuotesOthersSnapshots) {
  using C = quote::MessageReqCmd;
  const std::vector<C> index{C::subscribeIndexQuote, C::subscribeStockStatus};
  const std::vector<C> other{C::subscribeSnapshot, C::subscribeStockStatus};
  EXPECT_EQ(KLineHeader::commands(AssetTargetType::INDEX), index);
  EXPECT_EQ(KLineHeader::commands(AssetTargetType::plate), index);
  for (auto t : {AssetTargetType::stock, AssetTargetType::warrant, AssetTargetType::etf, AssetTargetType::bond}) {
    EXPECT_EQ(KLineHeader::commands(t), other) << utils::enumText(t).toStdString();
  }
  KLineHeader header(QStringLiteral("HSI.HK"), AssetTargetType::INDEX, {}, {});
  EXPECT_EQ(header.subscription()->params().types, index);
  EXPECT_EQ(header.subscription()->params().assets, QStringList{QStringLiteral("HSI.HK")});
}

TEST_F(KLineHeaderTest, TitleBlockOpensTheSwitcherOnlyWithAnAssetList) {
  quote::QuoteModel& m = headerCached(QStringLiteral("00700.HK"), 1);
  for (const std::optional<QStringList>& list :
       {std::optional<QStringList>(), std::optional<QStringList>(QStringList()),
        std::optional<QStringList>(QStringList{m.symbol, QStringLiteral("00005.HK")})}) {
    QWidget page;
    env_types::withAssetList(&page, list);
    auto* layout = new QVBoxLayout(&page);
    int titles = 0, closes = 0;
    auto* header = new KLineHeader(m.symbol, AssetTargetType::stock, [&] { ++closes; }, [&] { ++titles; }, &page);
    layout->addWidget(header);
    page.resize(900, header->height());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const bool listed = list && !list->isEmpty();
    EXPECT_EQ(header->hasAssetList(), listed);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->titleRect().center().toPoint());
    EXPECT_EQ(titles, listed ? 1 : 0);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeRect().center().toPoint());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(header->titleText(), QStringLiteral("00700 腾讯控股"));
  }
}

TEST(KLineHeaderDataArea, SplitsIntoColumnsOfTwo) {
  std::vector<KLineHeaderDataAreaItem> items;
  EXPECT_TRUE(KLineHeaderDataArea::split(items).empty());
  for (int i = 0; i < 6; ++i) items.push_back({QString::number(i), QString(), std::nullopt});
  auto columns = KLineHeaderDataArea::split(items);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[2][1].label, QStringLiteral("5"));
  items.pop_back();
  columns = KLineHeaderDataArea::split(items);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[2].size(), 1u);
}

TEST_F(KLineHeaderTest, PaintsTitlePriceAndFiguresInBothThemes) {
  quote::QuoteModel& m = headerCached(QStringLiteral("00700.HK"), 1);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    QWidget page;
    env_types::withAssetList(&page, QStringList{m.symbol});
    auto* header = new KLineHeader(m.symbol, AssetTargetType::stock, {}, {}, &page);
    page.resize(1000, header->height());
    header->resize(1000, header->height());
    const QStringList texts = test::textsOf(test::paintedTextsOfTree(header));
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("00700 腾讯控股"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("310.000"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("今\u3000开"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("312.000"))) << texts.join(u'|').toStdString();
    const QImage img = header->grab().toImage();
    bool rise = false;
    for (int x = 0; x < img.width() && !rise; ++x) {
      for (int y = 0; y < img.height(); ++y) rise |= img.pixel(x, y) == appTheme.color().raise.rgb();
    }
    EXPECT_TRUE(rise) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
