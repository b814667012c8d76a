// The result pop-up and the search page drawn in both themes: the composite
// list with its three sections, the stocks tab, the loading and empty views;
// the page with its history chips and hot stocks; and the page's actions
// (cancel records the keyword, a tapped hot stock records its code and
// becomes the current security; the route refuses an onCallReturn of
// another kind).
#include "../broker_sim_fixture.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/search/history.h"
#include "app/module/_main/pages/search/hot_stocks_view.h"
#include "app/module/_main/pages/search/search_box.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "simulator/search_book.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLineEdit>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace qorvi::module::search {
namespace {

QStringList textsOfTree(QWidget* root) {
  QStringList out;
  for (const qorvi::test::PaintedText& t : qorvi::test::paintedTextsOfTree(root)) out << t.text;
  return out;
}

// Highlighted fragments are painted as runs of their own: look in the joined text.
bool containsText(const QStringList& texts, const QString& needle) { return texts.join(QString()).contains(needle); }

// The broker and its quote service: the hot stocks show their quotes.
class SearchSimFixture : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    quote::CacheManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    (void)quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    quote::CacheManager::shared().resetForTesting();
    BrokerSimFixture::TearDown();
  }
};

class SearchRender : public SearchSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    SearchSimFixture::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    SearchSimFixture::TearDown();
  }
  static QColor background() { return theme::AppTheme::of(nullptr).color().contentBackground; }
};

AssetInfoItem asset(const char* id, const char* name, QStringList nameHighlight = {}) {
  AssetInfoItem a;
  a.assetId = QString::fromUtf8(id);
  a.market = QStringLiteral("HK");
  a.name = QString::fromUtf8(name);
  a.nameHighlight = std::move(nameHighlight);
  a.assetIdHighlight = {QStringLiteral("007")};
  return a;
}

TEST_P(SearchRender, ResultListInEveryState) {
  QList<AssetInfoItem> stocks = {asset("00700.hk", "腾讯控股", {QStringLiteral("腾讯")}), asset("00701.hk", "北海集团")};
  QList<AssetInfoItem> funds = {asset("HK0000001.fund", "贝莱德亚洲收益基金A")};
  funds[0].market = QStringLiteral("FUND");
  auto stockHead = std::make_shared<SearchResultHeadItem>();
  stockHead->title = [](QWidget*) { return QStringLiteral("股票"); };
  stockHead->hasMore = true;
  auto fundHead = std::make_shared<SearchResultHeadItem>();
  fundHead->title = [](QWidget*) { return QStringLiteral("基金"); };
  fundHead->topLine = true;
  auto companyHead = std::make_shared<SearchResultHeadItem>();
  companyHead->title = [](QWidget*) { return QStringLiteral("基金公司"); };
  companyHead->topLine = true;
  auto company = std::make_shared<FundCompanyItem>();
  company->fundCompanyHans = QStringLiteral("贝莱德");
  QList<SearchResultItemPtr> composite = {stockHead, std::make_shared<AssetInfoItem>(stocks[0]),
                                          std::make_shared<AssetInfoItem>(stocks[1]), fundHead,
                                          std::make_shared<AssetInfoItem>(funds[0]), companyHead, company};
  SearchResultController controller;
  ResultListview list({.compositeList = composite, .stocks = stocks, .funds = funds, .classified = true, .controller = &controller});
  list.resize(320, 400);
  list.show();
  qorvi::test::drainEvents();
  const QStringList texts = textsOfTree(&list);
  for (const char* t : {"股票", "基金", "基金公司", "全部", "00700.HK", "贝莱德", "综合"}) {
    EXPECT_TRUE(containsText(texts, QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
  }
  const QImage image = list.grab().toImage();
  EXPECT_EQ(list.selectedIndex(), 1);
  EXPECT_FALSE(image.isNull());
  // The stocks tab.
  list.tabController()->setIndex(ResultListview::stocks);
  qorvi::test::drainEvents();
  EXPECT_TRUE(containsText(textsOfTree(list.listView(ResultListview::stocks)), QStringLiteral("00701.HK")));
  // Loading and empty.
  list.setData(true, {}, {}, {});
  qorvi::test::drainEvents();
  EXPECT_TRUE(containsText(textsOfTree(list.currentListView()), QStringLiteral("搜索中")));
  list.setData(false, {}, {}, {});
  qorvi::test::drainEvents();
  EXPECT_TRUE(containsText(textsOfTree(list.currentListView()), QStringLiteral("未找到相关信息")));
}

bool near(QColor a, QColor b, int tolerance = 10) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A colour with alpha as it shows over an opaque one.
QColor over(QColor top, QColor bottom) {
  const double a = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
                          static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
                          static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)));
}

int inkOf(const QImage& image, QRect area, QColor colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += near(image.pixelColor(x, y), colour, 40);
  }
  return n;
}

TEST_P(SearchRender, RowsInTheThemeColours) {
  AssetInfoItem matched = asset("00700.hk", "腾讯控股", {QStringLiteral("腾讯")});
  matched.assetIdHighlight.clear();
  AssetInfoItem plain = asset("00701.hk", "北海集团");
  plain.assetIdHighlight.clear();
  SearchResultController controller;
  ResultListview list({.stocks = {matched, plain}, .classified = false, .controller = &controller});
  list.resize(320, 200);
  list.show();
  qorvi::test::drainEvents();
  const ResultListStyle style = ResultListStyle::of(&list);
  const QColor selected = over(style.selected, style.background);
  ASSERT_FALSE(near(selected, style.background, 2));
  QWidget* viewport = list.currentListView()->viewport();
  const QImage image = viewport->grab().toImage().scaled(viewport->size());
  const int w = viewport->width();
  // The selected first row on the selection colour, the second on the list's background, below them the background.
  EXPECT_TRUE(near(image.pixelColor(w - 30, 16), selected))
      << image.pixelColor(w - 30, 16).name().toStdString() << " " << selected.name().toStdString();
  EXPECT_TRUE(near(image.pixelColor(w - 30, 48), style.background))
      << image.pixelColor(w - 30, 48).name().toStdString() << " " << style.background.name().toStdString();
  EXPECT_TRUE(near(image.pixelColor(w / 2, 120), style.background));
  // The matched part of the name is drawn in the highlight colour; a row without a match has none of it.
  EXPECT_GT(inkOf(image, QRect(0, 4, w, 24), style.highlight), 5);
  EXPECT_EQ(inkOf(image, QRect(0, 36, w, 24), style.highlight), 0);
  EXPECT_GT(inkOf(image, QRect(0, 36, w, 24), style.text), 5);
}

TEST_P(SearchRender, SearchPageWithHistoryAndHotStocks) {
  main2::SearchBox page(std::nullopt);
  page.resize(375, 640);
  page.show();
  page.model().addHistory(QStringLiteral("腾讯"));
  page.model().addHistory(QStringLiteral("a-keyword-of-thirty-characters"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.hotStocks()->stocks().size() == 6; }));
  qorvi::test::drainEvents();
  const QStringList texts = textsOfTree(&page);
  ASSERT_FALSE(page.history()->chipLayout().chips.isEmpty());
  for (const char* t : {"搜索历史", "热门推荐", "取消"}) {
    EXPECT_TRUE(containsText(texts, QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
  }
  // Real names from the quote service.
  for (const main2::HotStock& hot : page.hotStocks()->stocks()) {
    EXPECT_FALSE(hot.name.isEmpty()) << hot.symbol.toStdString();
    EXPECT_TRUE(containsText(texts, hot.name.left(2))) << hot.name.toStdString();
  }
  // The long keyword is cut to the chip's 145.
  for (const auto& chip : page.history()->chipLayout().chips) EXPECT_LE(chip.rect.width(), 145);
  const QImage image = page.grab().toImage().scaled(page.size());
  ASSERT_FALSE(image.isNull());
  // The page on the theme's background, the chips filled in the placeholder colour.
  const theme::CustomColor& c = theme::AppTheme::of(&page).color();
  EXPECT_TRUE(near(image.pixelColor(page.width() / 2, page.height() - 4), c.background));
  const main2::History* history = page.history();
  const QRect chip = page.history()->chipLayout().chips.front().rect.translated(history->mapTo(&page, QPoint()));
  EXPECT_TRUE(near(image.pixelColor(chip.left() + 6, chip.center().y()), c.placeholderBackground))
      << image.pixelColor(chip.left() + 6, chip.center().y()).name().toStdString();
  // No keyword: no shade under the top bar.
  EXPECT_TRUE(near(image.pixelColor(page.width() / 2, 57), c.background)) << image.pixelColor(page.width() / 2, 57).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Themes, SearchRender, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

class SearchPageTest : public SearchSimFixture {};

TEST_F(SearchPageTest, WarrantScopeCancelAndHotStocks) {
  {
    main2::SearchBox warrants(SearchTypes::warrant);
    EXPECT_EQ(warrants.hotStocks(), nullptr);
  }
  main2::SearchBox page(std::nullopt);
  int pops = 0;
  page.pop = [&] { ++pops; };
  page.resize(375, 640);
  page.show();
  page.cancel();  // empty: records nothing
  EXPECT_TRUE(page.model().state().history.value().isEmpty());
  page.field()->setText(QStringLiteral("700"));
  qorvi::test::drainEvents();
  EXPECT_FALSE(page.bodyShown());
  page.cancel();
  EXPECT_EQ(pops, 2);
  EXPECT_NE(page.model().state().history.value().find(QStringLiteral("700")), nullptr);
  EXPECT_EQ(page.field()->text(), QString());
  qorvi::test::drainEvents();
  EXPECT_TRUE(page.bodyShown());

  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.hotStocks()->stocks().size() == 6; }));
  bool popped = false;
  page.hotStocks()->popToRoot = [&] { popped = true; };
  const main2::HotStock first = page.hotStocks()->stocks().front();
  page.hotStocks()->tap(0);
  EXPECT_TRUE(popped);
  EXPECT_EQ(CurrentStockManager::instance().symbol(), first.symbol);
  EXPECT_NE(page.model().state().history.value().find(first.symbol.section(u'.', 0, 0)), nullptr);
}

TEST_F(SearchPageTest, HotStocksWithoutAQuoteOrAChangeShowTheirNameAndZero) {
  // The simulator's suspended candidate stands still; Galaxy Entertainment has no snapshot.
  main2::HotStocksView view({}, {});
  view.resize(300, 160);
  view.show();
  view.load({QStringLiteral("00011.hk"), QStringLiteral("00027.hk"), QStringLiteral("00700.hk")});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.stocks().size() == 3; }));
  const QList<main2::HotStock>& stocks = view.stocks();
  EXPECT_EQ(stocks[0].symbol, QStringLiteral("00011.hk"));
  EXPECT_EQ(stocks[0].changeRate, 0);
  EXPECT_EQ(stocks[1].name, QStringLiteral("银河娱乐"));
  EXPECT_EQ(stocks[1].changeRate, 0);
  EXPECT_NE(stocks[2].changeRate, 0);
  qorvi::test::drainEvents();
  const QStringList texts = textsOfTree(&view);
  EXPECT_TRUE(texts.contains(QStringLiteral("银河娱乐"))) << texts.join(u'|').toStdString();
  EXPECT_EQ(texts.count(core::PercentFormatter::changeRate().format(0.0)), 2) << texts.join(u'|').toStdString();
}

TEST_F(SearchPageTest, LeavingThePageRecordsTheKeywordAndComingBackSearchesAgain) {
  QStackedWidget stack;
  auto* page = new main2::SearchBox(std::nullopt);
  auto* above = new QWidget;
  stack.addWidget(page);
  stack.addWidget(above);
  stack.resize(375, 640);
  stack.show();
  const auto searches = [&] { return sim->hits(QString::fromLatin1(sim::kSearchPath)); };
  page->field()->setText(QStringLiteral("700"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return searches() == 1 && page->model().state().showContent.value(); }));
  const auto recorded = [&] {
    const search::SearchHistoryEntry* e = page->model().state().history.value().find(QStringLiteral("700"));
    return e ? e->count : 0;
  };
  const qint64 before = recorded();  // the signed-out box keeps earlier tests' records
  // Another route on top hides the field: what is typed is recorded.
  stack.setCurrentWidget(above);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return recorded() == before + 1; })) << before << " " << recorded();
  // Back on screen: the search runs again, without the loading view.
  stack.setCurrentWidget(page);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return searches() == 2; })) << searches();
  EXPECT_FALSE(page->model().state().isSearching.value());
  EXPECT_EQ(recorded(), before + 1);
}

TEST_F(SearchPageTest, TheHistoryShowsTheFortyNewestOfFifty) {
  search::SearchHistory fifty;
  for (int i = 0; i < 50; ++i) fifty.record(QStringLiteral("k%1").arg(i), 1000 + (i * 7) % 50);  // updates out of order
  main2::History history({}, {});
  history.resize(375, 600);
  history.setHistory(fifty);
  const auto& chips = history.chipLayout().chips;
  ASSERT_EQ(chips.size(), 40);
  const QList<search::SearchHistoryEntry> newest = fifty.newestFirst();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(chips[i].keyword, newest[i].keyword) << i;
  EXPECT_EQ(fifty.entries().front().keyword, QStringLiteral("k0"));  // the stored order is left alone
  // Empty: no header, no chips.
  history.setHistory({});
  EXPECT_TRUE(history.chipLayout().chips.isEmpty());
  EXPECT_EQ(history.chipLayout().height, 0);
}

TEST_F(SearchPageTest, TheRouteChecksItsArgumentsAndCarriesAWatchGroup) {
  main2::RouterList routes;
  const navigator::RouteHandler build = routes.search->handler();
  QWidget host;
  const auto page = [&](QVariantMap args) { return build(&host, controller::RouteArguments(std::move(args))); };
  // A scope by its name; an unknown one and a return callback of another kind fail the route.
  auto* warrants = qobject_cast<main2::SearchBox*>(page({{"searchType", QStringLiteral("warrant")}}));
  ASSERT_NE(warrants, nullptr);
  EXPECT_EQ(warrants->hotStocks(), nullptr);
  EXPECT_THROW(page({{"searchType", QStringLiteral("bond")}}), navigator::RouteArgumentError);
  EXPECT_THROW(page({{"onCallReturn", QStringLiteral("not a callback")}}), navigator::RouteArgumentError);
  EXPECT_NE(build(&host, controller::RouteArguments()), nullptr);  // no arguments at all
  // A watch group carries to the page and below it; a value of another kind is ignored.
  watchlist::WatchlistGroup group;
  group.groupId = 7;
  group.storedName = QStringLiteral("港股");
  QWidget* grouped = page({{"group", QVariant::fromValue(group)}});
  const auto carried = env_types::watchGroup<watchlist::WatchlistGroup>(grouped);
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->groupId, 7);
  QWidget* plain = page({{"group", QStringLiteral("7")}});
  EXPECT_FALSE(env_types::watchGroup<watchlist::WatchlistGroup>(plain));
}

// The box's own hint is the terminal's words: a language switch rewrites it
// in place, a caller's hint stays.
TEST(SearchBoxHint, FollowsALanguageSwitchUnlessTheCallerGaveOne) {
  l10n::L10nProvider& provider = l10n::L10nProvider::shared();
  provider.setLocale(l10n::AppLocale::zhCN());
  search::SearchBoxOverlay own({});
  search::SearchBoxOverlay::Params given;
  given.hint = QStringLiteral("given");
  search::SearchBoxOverlay fixed(std::move(given));
  const auto hint = [](search::SearchBoxOverlay& box) {
    return box.findChild<QLineEdit*>(QStringLiteral("searchBoxField"))->placeholderText();
  };
  EXPECT_EQ(hint(own), QStringLiteral("代码/拼音/名称"));
  provider.setLocale(l10n::AppLocale::zhHK());
  qorvi::test::drainEvents();
  EXPECT_EQ(hint(own), l10n::L10n::load(QStringLiteral("zh_HK")).quotes_warrants_search_placeholder());
  EXPECT_NE(hint(own), QStringLiteral("代码/拼音/名称"));
  EXPECT_EQ(hint(fixed), QStringLiteral("given"));
  provider.setLocale(l10n::AppLocale::zhCN());
  qorvi::test::drainEvents();
  EXPECT_EQ(hint(own), QStringLiteral("代码/拼音/名称"));
}

}  // namespace
}  // namespace qorvi::module::search
