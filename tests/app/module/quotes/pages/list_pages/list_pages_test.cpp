// The list pages driven offscreen against the simulator over TLS: the warrant
// centre's first requests, its filter panel and header sort; the all-HK page's
// board and BMP closing row; the hot sectors' header and toggle; the industry
// and concept list's tabs, bodies and live-row subscription.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/all_hk_stock/all_hk_stock.h"
#include "app/module/quotes/pages/hot_stock/plate_index.h"
#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"
#include "app/module/quotes/pages/warrants/more_filter.h"
#include "app/module/quotes/pages/warrants/warrants.h"
#include "async/blocking_wait.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <cmath>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace pages_test {

using sim::HttpReply;

const QString kWarrantList = QStringLiteral("/v3/warrant/list");
const QString kWarrantIssuer = QStringLiteral("/v3/warrant/issuer");
const QString kRankStock = QStringLiteral("/v3/rank/stock");
const QString kRankIndustry = QStringLiteral("/v3/rank/industry");

bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

Json warrantRows(int count, const char* prefix = "1") {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("%1%2.hk").arg(QLatin1String(prefix)).arg(i, 4, 10, QChar(u'0')).toStdString()},
                       {"name", "腾讯摩通六乙购A"},
                       {"changeRate", 5.0 - i},
                       {"price", 0.123},
                       {"change", 0.01},
                       {"volume", 9999},
                       {"status", "N"},
                       {"maturityDate", "2026-06-30"}});
  }
  return out;
}

Json plateRows(int from, int count, bool isConcept) {
  Json out = Json::array();
  for (int i = from; i < from + count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("%1%2.hk").arg(isConcept ? "BK1" : "BK0").arg(i, 3, 10, QChar(u'0')).toStdString()},
                       {"name", QStringLiteral("板块%1").arg(i).toStdString()},
                       {"changeRate", 3.0 - i * 0.1},
                       {"topStockName", "腾讯控股"},
                       {"topStockSymbol", "00700.hk"}});
  }
  return out;
}

HttpReply page(const Json& list, bool more, std::optional<int> total = std::nullopt) {
  Json body{{"list", list}, {"hasNextPage", more}};
  if (total) body["total"] = *total;
  return HttpReply::quote(body);
}

class ListPagesSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  [[nodiscard]] Json bodyOf(const QString& path, int n) const {
    const auto all = sim->requests(path);
    Json body = all.size() > n ? all[n].json().value_or(Json()) : Json();
    // The adapter adds its own "timeMode" to every market-data request.
    if (body.is_object()) body.erase("timeMode");
    return body;
  }
  void waitHits(const QString& path, int n) {
    ASSERT_TRUE(spinUntil([&] { return sim->requests(path).size() >= n; })) << path.toStdString() << " " << n;
  }
};

TEST_F(ListPagesSim, WarrantCentreFilterPanelAndHeaderSort) {
  sim->enqueue(kWarrantList, page(warrantRows(20), true));
  sim->enqueue(kWarrantIssuer, HttpReply::quote(Json::array({Json{{"symbol", "HS"}, {"name", "汇丰"}}})));
  warrants::WarrantsPage pageWidget;
  pageWidget.resize(1000, 700);
  pageWidget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pageWidget));
  waitHits(kWarrantList, 1);
  waitHits(kWarrantIssuer, 1);
  EXPECT_EQ(json::toBytes(bodyOf(kWarrantList, 0)).toStdString(),
            R"({"types":[],"status":"N","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})");
  warrants::WarrantsPageContent* content = pageWidget.content();
  ASSERT_TRUE(spinUntil([&] { return content->table() && content->table()->options().data.size() == 20; }))
      << "rows in the view model: " << pageWidget.viewModel().states().list->size()
      << ", loading: " << pageWidget.viewModel().states().loading.value()
      << ", list requests: " << sim->requests(kWarrantList).size();
  EXPECT_EQ(content->table()->options().columns.size(), 24u);
  EXPECT_EQ(content->table()->options().sortColumn, 2);  // change rate, descending
  EXPECT_EQ(content->table()->options().sortOrder, core::Order::DESC);
  const QStringList barTexts = test::textsOf(test::paintedTexts(content->filterBar()));
  EXPECT_TRUE(barTexts.contains(QStringLiteral("港股衍生品")));
  EXPECT_TRUE(barTexts.contains(QStringLiteral("筛选")));

  ASSERT_TRUE(spinUntil([&] { return pageWidget.viewModel().states().issuers->size() == 1; }));
  // The panel opens laid out at its place: every chip group stands at its
  // full height at once rather than growing to it.
  content->filterBar()->toggleFilter();
  ASSERT_TRUE(content->moreFilter());
  ASSERT_TRUE(content->scrim());
  QCoreApplication::processEvents();
  for (const ui::ButtonGroup* group : content->moreFilter()->findChildren<ui::ButtonGroup*>()) {
    EXPECT_EQ(group->height(), int(std::ceil(group->gridLayout().height(group->width()))))
        << group->objectName().toStdString() << " at width " << group->width();
  }
  // The scrim closes the panel and sends nothing.
  QTest::mouseClick(content->scrim(), Qt::LeftButton, {}, content->scrim()->rect().center());
  EXPECT_FALSE(pageWidget.viewModel().states().showMoreFilter.value());
  QCoreApplication::processEvents();
  EXPECT_FALSE(content->moreFilter());
  EXPECT_EQ(sim->requests(kWarrantList).size(), 1);

  // 筛选 → 牛证 → 确定: one request, the panel gone at once, 19 columns once answered.
  content->filterBar()->toggleFilter();
  warrants::MoreFilter* panel = content->moreFilter();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->group(QStringLiteral("issuer"))->options().chips.size(), 2);
  ui::ButtonGroup* types = panel->group(QStringLiteral("types"));
  QTest::mouseClick(types, Qt::LeftButton, {}, types->labelRect(3).center().toPoint());
  sim->enqueue(kWarrantList, page(warrantRows(20, "5"), true));
  panel->confirm();
  EXPECT_FALSE(pageWidget.viewModel().states().showMoreFilter.value());
  waitHits(kWarrantList, 2);
  const Json filtered = bodyOf(kWarrantList, 1);
  EXPECT_EQ(filtered["types"], Json::array({"BU"}));
  EXPECT_EQ(filtered["pageNum"], 1);
  ASSERT_TRUE(spinUntil([&] { return content->table() && content->table()->options().columns.size() == 19u; }));
  EXPECT_EQ(sim->requests(kWarrantList).size(), 2);

  // Header taps on the price column: ascending, descending, back to change rate.
  const auto sortOnce = [&](core::Order order, const char* field, int type, int hit) {
    sim->enqueue(kWarrantList, page(warrantRows(20, "5"), true));
    content->onSort(1, order);
    waitHits(kWarrantList, hit + 1);
    EXPECT_EQ(bodyOf(kWarrantList, hit)["sortField"], field);
    EXPECT_EQ(bodyOf(kWarrantList, hit)["sortType"], type);
    EXPECT_EQ(bodyOf(kWarrantList, hit)["types"], Json::array({"BU"}));
    ASSERT_TRUE(spinUntil([&] { return pageWidget.viewModel().states().sortField.value() == QLatin1String(field); }));
    ASSERT_TRUE(spinUntil([&] {
      const auto& o = content->table()->options();
      return o.sortColumn == (QLatin1String(field) == QLatin1String("price") ? 1 : 2) &&
             o.sortOrder == (type == 0 ? core::Order::ASC : core::Order::DESC);
    }));
  };
  sortOnce(core::Order::ASC, "price", 0, 2);
  EXPECT_EQ(content->table()->options().sortColumn, 1);
  EXPECT_EQ(content->table()->options().sortOrder, core::Order::ASC);
  sortOnce(core::Order::DESC, "price", 1, 3);
  EXPECT_EQ(content->table()->options().sortOrder, core::Order::DESC);
  sortOnce(core::Order::NONE, "changeRate", 1, 4);
  EXPECT_EQ(content->table()->options().sortColumn, 2);
  EXPECT_EQ(content->sortField(), QStringLiteral("changeRate"));

  // Coming back to the page reloads page 1 with the page's own sort and the applied filter.
  sim->enqueue(kWarrantList, page(warrantRows(20, "5"), true));
  content->refresh();
  waitHits(kWarrantList, 6);
  EXPECT_EQ(bodyOf(kWarrantList, 5)["types"], Json::array({"BU"}));
  EXPECT_EQ(bodyOf(kWarrantList, 5)["pageNum"], 1);
}

TEST_F(ListPagesSim, IssuersLandingUnderAnOpenPanelKeepItsPressAndChoices) {
  const auto issuers = [](std::initializer_list<const char*> symbols) {
    Json out = Json::array();
    for (const char* symbol : symbols) out.push_back(Json{{"symbol", symbol}, {"name", std::string("发行人") + symbol}});
    return HttpReply::quote(out);
  };
  sim->enqueue(kWarrantList, page(warrantRows(20), true));
  sim->enqueue(kWarrantIssuer, issuers({"HS"}));
  warrants::WarrantsPage pageWidget;
  pageWidget.resize(1000, 700);
  pageWidget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pageWidget));
  WarrantsViewModel& vm = pageWidget.viewModel();
  ASSERT_TRUE(spinUntil([&] { return vm.states().issuers->size() == 1 && !vm.states().loading.value(); }));
  warrants::WarrantsPageContent* content = pageWidget.content();
  content->filterBar()->toggleFilter();
  const QPointer<warrants::MoreFilter> panel = content->moreFilter();
  ASSERT_TRUE(panel);
  ui::ButtonGroup* issuerGroup = panel->group(QStringLiteral("issuer"));
  QTest::mouseClick(issuerGroup, Qt::LeftButton, {}, issuerGroup->labelRect(1).center().toPoint());
  ui::ButtonGroup* dates = panel->group(QStringLiteral("date"));
  QTest::mouseClick(dates, Qt::LeftButton, {}, dates->labelRect(1).center().toPoint());
  ASSERT_EQ(panel->workingCopy().issuer, QStringLiteral("HS"));
  ASSERT_EQ(panel->workingCopy().date, QStringLiteral("3"));

  // A press on "牛证" through the window; a refresh's issuers land before the release.
  const QPointer<ui::ButtonGroup> types = panel->group(QStringLiteral("types"));
  QPoint at;
  ASSERT_TRUE(spinUntil([&] {
    at = types->mapTo(&pageWidget, types->labelRect(3).center().toPoint());
    return pageWidget.childAt(at) == types.data();
  }));
  QTest::mousePress(pageWidget.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  sim->enqueue(kWarrantIssuer, issuers({"HS", "JP", "UB"}));
  async::blockingWait(vm.fetchIssuer());
  QCoreApplication::processEvents();
  ASSERT_EQ(vm.states().issuers->size(), 3u);
  QTest::mouseRelease(pageWidget.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

  ASSERT_TRUE(panel && types);
  EXPECT_EQ(panel->workingCopy().types, QStringList{QStringLiteral("BU")}) << "the press survives the issuers' answer";
  EXPECT_EQ(panel->group(QStringLiteral("types")), types.data());
  EXPECT_EQ(panel->group(QStringLiteral("issuer"))->options().chips.size(), 4) << "the issuers fill the open panel";
  EXPECT_EQ(panel->group(QStringLiteral("issuer"))->options().selected, QStringLiteral("HS"));
  EXPECT_EQ(panel->workingCopy().date, QStringLiteral("3"));

  // An issuer the new list no longer has is no choice; a hostile answer changes nothing.
  sim->enqueue(kWarrantIssuer, issuers({"JP"}));
  async::blockingWait(vm.fetchIssuer());
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->workingCopy().issuer, QStringLiteral("all"));
  EXPECT_EQ(panel->group(QStringLiteral("issuer"))->options().chips.size(), 2);
  sim->enqueue(kWarrantIssuer, HttpReply::quote(Json{{"list", "JP"}}));
  async::blockingWait(vm.fetchIssuer());
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->group(QStringLiteral("issuer"))->options().chips.size(), 2);
  EXPECT_EQ(panel->workingCopy().types, QStringList{QStringLiteral("BU")});
  EXPECT_EQ(panel->workingCopy().date, QStringLiteral("3"));
  EXPECT_EQ(sim->requests(kWarrantList).size(), 1) << "choices send nothing";
}

TEST_F(ListPagesSim, AllHkStockCarriesTheBoardAndShowsTheBmpNote) {
  providers::PermissionManager::shared().setPermissionV2(std::nullopt);  // delayed Hong Kong quotes
  sim->enqueue(kRankStock, page(warrantRows(20, "0"), true));
  AllHkStockArguments arguments;
  arguments.initialMarketType = QStringLiteral("MAIN");
  arguments.initialSortField = QStringLiteral("changeRate");
  arguments.initialSortType = 0;
  arguments.title = QStringLiteral("主板榜单");
  AllHkStockPage pageWidget(arguments, nullptr, []() -> QCoro::Task<void> { co_return; });
  pageWidget.resize(1000, 600);
  pageWidget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pageWidget));
  waitHits(kRankStock, 1);
  const Json first = bodyOf(kRankStock, 0);
  EXPECT_EQ(first["market"], "MAIN");
  EXPECT_EQ(first["sortType"], 0);
  AllHkStockPageContent* content = pageWidget.content();
  ASSERT_TRUE(spinUntil([&] { return content->table()->options().data.size() == 20; }));
  EXPECT_EQ(content->table()->options().columns.size(), 14u);
  EXPECT_EQ(content->table()->options().sortColumn, 2);
  EXPECT_EQ(content->table()->options().sortOrder, core::Order::ASC);
  // BMP: no loading more, and the closing row says why.
  EXPECT_FALSE(content->table()->options().onLoadMore);
  std::unique_ptr<QWidget> closing(content->table()->options().footerBuilder());
  EXPECT_EQ(static_cast<QLabel*>(closing.get())->text(), QStringLiteral("BMP行情仅支持查看20只股票"));

  // Gaining live Hong Kong quotes offers loading more without leaving the page.
  providers::QuotePermissionArea area;
  area.mainland.hk = providers::QuotePermission::level2;
  area.nonMainland.hk = providers::QuotePermission::level2;
  providers::PermissionManager::shared().setPermissionV2(area);
  EXPECT_TRUE(content->table()->options().onLoadMore);
  closing.reset(content->table()->options().footerBuilder());
  EXPECT_TRUE(static_cast<QLabel*>(closing.get())->text().isEmpty());

  // Sorting and refreshing keep the board.
  sim->enqueue(kRankStock, page(warrantRows(20, "0"), false));
  content->onSort(5, core::Order::DESC);
  waitHits(kRankStock, 2);
  EXPECT_EQ(bodyOf(kRankStock, 1)["sortField"], "amount");
  EXPECT_EQ(bodyOf(kRankStock, 1)["market"], "MAIN");
  sim->enqueue(kRankStock, page(warrantRows(20, "0"), false));
  content->refreshAllPage();
  waitHits(kRankStock, 3);
  EXPECT_EQ(bodyOf(kRankStock, 2)["sortField"], "amount");
  EXPECT_EQ(bodyOf(kRankStock, 2)["pageNum"], 1);
  providers::PermissionManager::shared().setPermissionV2(std::nullopt);
}

TEST_F(ListPagesSim, HotSectorsHeaderAndToggle) {
  sim->enqueue(kRankIndustry, page(plateRows(0, 20, false), true, 60));
  PlatePage pageWidget(0, QStringLiteral("热门行业"));
  pageWidget.resize(600, 700);
  pageWidget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pageWidget));
  waitHits(kRankIndustry, 1);
  EXPECT_EQ(bodyOf(kRankIndustry, 0)["conceptFlag"], "N");
  PlatePageContent* content = pageWidget.content();
  EXPECT_EQ(content->nameTitle(), QStringLiteral("行业名称"));
  ASSERT_TRUE(spinUntil([&] { return content->table()->options().data.size() == 20; }));
  sim->enqueue(kRankIndustry, page(plateRows(0, 20, false), true, 60));
  content->toggleSort();
  waitHits(kRankIndustry, 2);
  EXPECT_EQ(bodyOf(kRankIndustry, 1)["sortType"], 0);
  EXPECT_EQ(bodyOf(kRankIndustry, 1)["pageNum"], 1);
  ASSERT_TRUE(spinUntil([&] { return content->table()->options().sortOrder == core::Order::ASC; }));
  EXPECT_TRUE(test::textsOf(test::paintedTexts(content)).contains(QStringLiteral("热门行业")));
}

TEST_F(ListPagesSim, IndustryConceptTabsBodiesAndLiveRows) {
  IndustryConceptListContent::setPermissionRefresh([]() -> QCoro::Task<void> { co_return; });
  // Both tabs ask at once, in no fixed order: each first page by its flag.
  sim->route(kRankIndustry, [](const sim::RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    return page(plateRows(0, 20, body.value("conceptFlag", std::string()) == "Y"), true, 45);
  });
  std::vector<QString> events;
  IndustryConceptList::Arguments arguments;
  arguments.marketType = quote::MarketType::hk;
  arguments.onChanged = [&](quote::MarketPlateType type) {
    events.push_back(type == quote::MarketPlateType::industry ? "industry" : "concept");
  };
  arguments.onIndexChanged = [&](int index) { events.push_back(QString::number(index)); };
  IndustryConceptList list(arguments);
  list.resize(600, 500);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  waitHits(kRankIndustry, 2);
  // Both tabs ask for their first page; the industry tab shows.
  QSet<QByteArray> bodies;
  for (int i = 0; i < 2; ++i) bodies.insert(json::toBytes(bodyOf(kRankIndustry, i)));
  EXPECT_EQ(bodies, (QSet<QByteArray>{
                        R"({"pageNum":1,"pageSize":20,"sortType":1,"sortField":"changeRate","conceptFlag":"N"})",
                        R"({"pageNum":1,"pageSize":20,"sortType":1,"sortField":"changeRate","conceptFlag":"Y"})"}));
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_TRUE(events.empty());
  IndustryConceptListContent* industry = list.tab(0);
  ASSERT_TRUE(spinUntil([&] { return industry->rows().size() == 20; }));

  // The subscription covers the rows in view and 10 below.
  ui::VisibleQuoteSubscription* live = industry->subscription();
  ASSERT_TRUE(live);
  // Read once the view has settled on its first row: an earlier pass may
  // still hold the rows of a layout in between.
  EXPECT_TRUE(spinUntil([&] { return live->symbols().value(0) == QStringLiteral("BK0000.hk"); }))
      << live->symbols().join(u',').toStdString();
  EXPECT_LE(live->symbols().size(), 20);

  // Paging to the total: 20, 40, then 45 and no more.
  sim->enqueue(kRankIndustry, page(plateRows(20, 20, false), true, 45));
  EXPECT_EQ(async::blockingWait(industry->loadMore()), std::optional<bool>(true));
  EXPECT_EQ(bodyOf(kRankIndustry, 2)["pageNum"], 2);
  sim->enqueue(kRankIndustry, page(plateRows(40, 5, false), false, 45));
  EXPECT_EQ(async::blockingWait(industry->loadMore()), std::optional<bool>(false));
  EXPECT_EQ(industry->rows().size(), 45u);
  // A failed further page asks for the same page again next time.
  sim->enqueue(kRankIndustry, HttpReply::quote(nullptr, QStringLiteral("500")));
  EXPECT_FALSE(async::blockingWait(industry->loadMore()).has_value());
  EXPECT_EQ(bodyOf(kRankIndustry, 4)["pageNum"], 4);
  sim->enqueue(kRankIndustry, page(Json::array(), false, 45));
  (void)async::blockingWait(industry->loadMore());
  EXPECT_EQ(bodyOf(kRankIndustry, 5)["pageNum"], 4);

  // The header's order reloads page 1 ascending.
  sim->enqueue(kRankIndustry, page(plateRows(0, 20, false), true, 45));
  industry->setSortType(quote::StockSortType::asc);
  waitHits(kRankIndustry, 7);
  EXPECT_EQ(bodyOf(kRankIndustry, 6)["sortType"], 0);
  EXPECT_EQ(bodyOf(kRankIndustry, 6)["pageNum"], 1);

  // Switching tabs tells onChanged, then onIndexChanged.
  list.switchBar()->setFocus();
  QTest::mouseClick(list.switchBar(), Qt::LeftButton, {}, list.switchBar()->entryRect(1).center());
  EXPECT_EQ(list.currentIndex(), 1);
  EXPECT_EQ(events, (std::vector<QString>{"concept", "1"}));

  // A row's texts: rate with sign, the leading stock, "--" without one.
  EXPECT_EQ(IndustryConceptListContent::rateText(*industry->rows()[0]), QStringLiteral("+3.00%"));
  EXPECT_EQ(IndustryConceptListContent::leaderText(*industry->rows()[0]), QStringLiteral("腾讯控股"));
  IndustryConceptListContent::setPermissionRefresh({});
}

}  // namespace pages_test
}  // namespace qorvi::module::quotes
