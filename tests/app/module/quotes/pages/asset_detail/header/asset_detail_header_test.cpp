// The detail page's tab bar and header offscreen: titles from the
// configuration or the tab's name, the underline only with several tabs, the
// click records and the controller; the header's texts for a listed and a
// grey-market security, its rebuild on the cache's announcement, its
// refresh; both rendered in the two themes.
#include "../../../../main/click_records.h"
#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/utils/quote_helper.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetDetailTab;
using main::test::ClickRecords;

const theme::ThemeType* kThemes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

class AssetDetailHeaderTest : public testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    quote::CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    quote::CacheManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static QStringList texts(QWidget* w) { return test::textsOf(test::paintedTexts(w)); }
  static providers::TabConfig config(const QString& id, std::optional<QString> titleCn, std::optional<Json> track) {
    providers::TabConfig c;
    c.tabId = id;
    c.titleCn = std::move(titleCn);
    c.trackInfo = std::move(track);
    return c;
  }
  static quote::QuoteModelPtr cached(const QString& symbol, double last, double change, double rate) {
    quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
    m->name = QStringLiteral("腾讯控股");
    m->snapshot = std::make_shared<quote::SnapshotModel>();
    m->snapshot->last = last;
    m->snapshot->preClose = last - change;
    m->snapshot->change = change;
    m->snapshot->changeRate = rate;
    m->snapshot->time = QStringLiteral("2026-03-05 10:31:20");
    return m;
  }
};

TEST_F(AssetDetailHeaderTest, TabIdentifiersAreExactAndNamesLocalised) {
  EXPECT_EQ(assetDetailTabFromValue(QStringLiteral("handicap")), AssetDetailTab::handicap);
  EXPECT_EQ(assetDetailTabFromValue(QStringLiteral("constituentStocks")), AssetDetailTab::constituentStocks);
  EXPECT_EQ(assetDetailTabFromValue(QStringLiteral("Handicap")), std::nullopt);
  EXPECT_EQ(assetDetailTabFromValue(QStringLiteral("kline")), std::nullopt);
  const std::vector<std::pair<AssetDetailTab, QString>> names{
      {AssetDetailTab::handicap, u"盘口"_qs},  {AssetDetailTab::constituentStocks, u"成分股"_qs},
      {AssetDetailTab::finance, u"财务"_qs},   {AssetDetailTab::notice, u"公告"_qs},
      {AssetDetailTab::news, u"新闻"_qs},      {AssetDetailTab::report, u"研报"_qs},
      {AssetDetailTab::profiles, u"简况"_qs},  {AssetDetailTab::analysis, u"分析"_qs}};
  for (const auto& [tab, name] : names) {
    EXPECT_EQ(assetDetailTabName(tab), name);
    EXPECT_EQ(assetDetailTabFromValue(assetDetailTabId(tab)), tab);
  }
}

TEST_F(AssetDetailHeaderTest, SeveralTabsAreUnderlinedAndAClickReportsAndMovesTheController) {
  ClickRecords records;
  QWidget host;
  ui::TabController controller(3, 0, &host);
  AssetDetailTabBar bar(&controller, false, {AssetDetailTab::handicap, AssetDetailTab::finance, AssetDetailTab::profiles},
                        {}, &host);
  bar.resize(400, AssetDetailTabBar::kHeight);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(bar.height(), 32);
  EXPECT_EQ(texts(&bar), (QStringList{u"盘口"_qs, u"财务"_qs, u"简况"_qs}));
  // Titles from the start, one after another.
  EXPECT_DOUBLE_EQ(bar.tabRect(0).left(), 0);
  EXPECT_DOUBLE_EQ(bar.tabRect(1).left(), bar.tabRect(0).right());
  ASSERT_TRUE(bar.underlineRect().has_value());
  EXPECT_DOUBLE_EQ(bar.underlineRect()->width(), 20);
  EXPECT_DOUBLE_EQ(bar.underlineRect()->height(), 2);
  EXPECT_DOUBLE_EQ(bar.underlineRect()->center().x(), bar.tabRect(0).center().x());

  // An empty configuration: only the standard click, then the controller moves.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(2).center().toPoint());
  EXPECT_EQ(records.keys(), QStringList{u"clickStockDetailTab"_qs});
  EXPECT_NE(records.clicks().back().dump().find("profiles"), std::string::npos) << records.clicks().back().dump();
  ASSERT_TRUE(test::waitUntil([&] { return controller.index() == 2 && !controller.indexIsChanging(); }));
  EXPECT_DOUBLE_EQ(bar.underlineRect()->center().x(), bar.tabRect(2).center().x());
  // A press that leaves its tab clicks nothing.
  records.clear();
  QTest::mousePress(&bar, Qt::LeftButton, {}, bar.tabRect(0).center().toPoint());
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.tabRect(1).center().toPoint());
  EXPECT_TRUE(records.keys().isEmpty());
  EXPECT_EQ(controller.index(), 2);

  // Too narrow for all titles: the chosen one is scrolled whole into view.
  bar.resize(static_cast<int>(bar.tabRect(1).right()) - 4, AssetDetailTabBar::kHeight);
  controller.setIndex(2);
  controller.setIndex(0);
  EXPECT_DOUBLE_EQ(bar.scrollOffset(), 0);
  controller.setIndex(2);
  EXPECT_GT(bar.scrollOffset(), 0);
  EXPECT_LE(bar.tabRect(2).right(), bar.width() + 0.01);
  EXPECT_GE(bar.tabRect(2).left(), 0);
}

TEST_F(AssetDetailHeaderTest, ConfiguredTitlesAndClickRecordsAndTheSingleTab) {
  ClickRecords records;
  QWidget host;
  ui::TabController controller(2, 0, &host);
  const Json track{{"page", "main/stock_detail"}, {"element", "盘口tab"}, {"key", "configuredHandicap"}};
  AssetDetailTabBar bar(&controller, false, {AssetDetailTab::handicap, AssetDetailTab::finance},
                        {config(u"handicap"_qs, u"行情盘口"_qs, track),
                         config(u"finance"_qs, std::nullopt, Json{{"page", 3}})},
                        &host);
  bar.resize(400, AssetDetailTabBar::kHeight);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // A configuration without a title for the locale leaves the tab's own name.
  EXPECT_EQ(bar.title(0), u"行情盘口"_qs);
  EXPECT_EQ(bar.title(1), u"财务"_qs);
  bar.clickTab(0);
  EXPECT_EQ(records.keys(), (QStringList{u"configuredHandicap"_qs, u"clickStockDetailTab"_qs}));
  // A malformed record counts nothing; the standard click still does.
  records.clear();
  bar.clickTab(1);
  EXPECT_EQ(records.keys(), QStringList{u"clickStockDetailTab"_qs});

  // One tab: no underline, the title at the left.
  ui::TabController one(1, 0, &host);
  bar.setTabs(&one, true, {AssetDetailTab::handicap}, {});
  bar.repaint();
  EXPECT_FALSE(bar.underlineRect().has_value());
  const std::vector<test::PaintedText> painted = test::paintedTexts(&bar);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].text, u"盘口"_qs);
  EXPECT_LT(painted[0].rect.left(), 30);
}

TEST_F(AssetDetailHeaderTest, AListedHeaderShowsTheQuoteFollowsTheCacheAndRefreshesThePage) {
  cached(u"00700.hk"_qs, 320.4, 2.2, 0.69);
  int refreshes = 0;
  QWidget host;
  auto* header = new TopStockInfo(u"00700.hk"_qs, core::AssetTargetType::stock, [&]() -> QCoro::Task<bool> {
    ++refreshes;
    co_return true;
  }, false, &host);
  header->resize(420, TopStockInfo::kHeight);
  host.resize(420, TopStockInfo::kHeight);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(header->height(), 70);
  EXPECT_EQ(header->titleText(), u"00700 腾讯控股"_qs);
  QStringList shown = texts(header);
  EXPECT_TRUE(shown.contains(u"320.400"_qs)) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"+2.200"_qs)) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"+0.69%"_qs)) << shown.join(u'|').toStdString();
  EXPECT_TRUE(header->statusText().endsWith(u" 03-05 10:31"_qs)) << header->statusText().toStdString();
  // The kind's commands, held only while shown.
  ASSERT_NE(header->subscription(), nullptr);
  EXPECT_EQ(header->subscription()->params().types, quote::quoteSubscribeCommands(core::AssetTargetType::stock));
  EXPECT_TRUE(header->subscription()->params().isSubscribed);
  // The arrow sits between the price and the change, 2 px lower.
  TopStockInfo::Layout l = header->layout();
  ASSERT_TRUE(l.arrow.has_value());
  EXPECT_GT(l.arrow->rect.left(), l.price.rect.right());
  EXPECT_LT(l.arrow->rect.right(), l.change.rect.left() + 0.5);
  EXPECT_GT(l.arrow->rect.center().y(), l.price.rect.center().y());

  // An HTTP answer of another screen lands in the cache: the header rebuilds.
  const int before = header->rebuilds();
  quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(u"00700.hk"_qs);
  m->snapshot->last = 318.0;
  m->snapshot->change = 0;
  m->snapshot->changeRate = 0;
  quote::CacheManager::shared().announceChangedSymbol(u"00700.HK"_qs);
  ASSERT_TRUE(test::waitUntil([&] { return header->rebuilds() > before; }));
  header->repaint();
  shown = texts(header);
  EXPECT_TRUE(shown.contains(u"318.000"_qs)) << shown.join(u'|').toStdString();
  // No arrow: the change follows the price after its gap.
  l = header->layout();
  EXPECT_FALSE(l.arrow.has_value());
  EXPECT_NEAR(l.change.rect.left() - l.price.rect.right(), theme::AssetDetailHeaderStyle{}.priceGap * l.scale, 0.5);

  // The button runs the page's reload.
  ui::RefreshLoadingButton* button = header->refreshButton();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(test::waitUntil([&] { return refreshes == 1; }));
  host.hide();
  test::drainEvents();
  EXPECT_FALSE(header->subscription()->params().isSubscribed);
}

TEST_F(AssetDetailHeaderTest, AGreyHeaderSaysNotListedWithoutALevelBadgeOrSubscription) {
  QWidget host;
  auto* header = new TopStockInfo(u"02359.hk"_qs, core::AssetTargetType::stock, {}, true, &host);
  header->resize(420, TopStockInfo::kHeight);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(header->subscription(), nullptr);
  EXPECT_EQ(header->statusText(), u"未上市"_qs);
  EXPECT_TRUE(texts(header).contains(u"未上市"_qs));
  for (const AssetKindItem& item : header->assetTypes()->items()) {
    EXPECT_NE(item.icon, badge_glyph::level2);
    EXPECT_NE(item.icon, badge_glyph::level);
  }
}

TEST_F(AssetDetailHeaderTest, HeaderAndTabBarRenderInBothThemes) {
  cached(u"00700.hk"_qs, 320.4, -2.2, -0.68);
  for (const theme::ThemeType* type : kThemes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const theme::CustomColor& c = t.color();
    QWidget host;
    auto* header = new TopStockInfo(u"00700.hk"_qs, core::AssetTargetType::stock, {}, false, &host);
    header->setGeometry(0, 0, 420, TopStockInfo::kHeight);
    ui::TabController controller(3, 1, &host);
    auto* bar = new AssetDetailTabBar(&controller, false,
                                      {AssetDetailTab::handicap, AssetDetailTab::finance, AssetDetailTab::profiles}, {}, &host);
    bar->setGeometry(0, TopStockInfo::kHeight, 420, AssetDetailTabBar::kHeight);
    host.resize(420, TopStockInfo::kHeight + AssetDetailTabBar::kHeight);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    test::drainEvents();
    const QImage image = host.grab().toImage();
    const auto st = theme::AssetDetailHeaderStyle::build(c);
    const TopStockInfo::Layout l = header->layout();
    // Content background; the falling price in the fall colour; the title in the primary text colour.
    EXPECT_GT(test::countNear(image, QRect(410, 60, 8, 8), st.background, 6), 50);
    EXPECT_GT(test::countNear(image, l.price.rect.toAlignedRect(), l.changeColor), 20);
    const auto inked = [&](const QRect& area, const QColor& ground) {
      return area.width() * area.height() - test::countNear(image, area, ground, 30);
    };
    EXPECT_GT(inked(l.title.rect.toAlignedRect(), st.background), 30);
    // The selected tab in the primary colour with its underline; the others in the text colour.
    const QRect selected = bar->tabRect(1).toAlignedRect().translated(0, TopStockInfo::kHeight);
    const QRect other = bar->tabRect(0).toAlignedRect().translated(0, TopStockInfo::kHeight);
    EXPECT_GT(test::countNear(image, selected, c.primary), 20);
    EXPECT_GT(inked(other, st.background), 20);
    EXPECT_EQ(test::countNear(image, other, c.primary, 10), 0);
    const QRect underline = bar->underlineRect()->toAlignedRect().translated(0, TopStockInfo::kHeight);
    EXPECT_GT(test::countNear(image, underline, c.primary, 30), 10);
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
