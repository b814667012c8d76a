// The industry and concept page and block against the simulator over TLS:
// the plate lists' requests and first selection, the constituent list's
// paging, its one request per plate and its answers for plates left behind,
// BMP users, the page's tab switch and the block's show-all link.
#include "proportion_fixture.h"

#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/module/main/pages/quote/proportion/constituent_list_container.h"
#include "app/module/main/pages/quote/proportion/constituent_list_page.h"
#include "app/module/main/pages/quote/proportion/constituent_list_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_container.h"
#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_left_page.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_page.h"
#include "app/module/main/pages/quote/proportion/proportion_show_all.h"
#include "app/module/main/pages/quote/proportion/proportion_view_model.h"
#include "app/module/utils/quotes/gainter_loser/gainter_loser.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/blocking_wait.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main::proportion_test {
namespace {

using quote::MarketPlateType;
using sim::HttpReply;

QStringList fieldsOf(const std::vector<ProportionLeftListViewModel::Column>& columns) {
  QStringList out;
  for (const auto& c : columns) out << c.field;
  return out;
}

// A scripted constituent page: `count` rows from `from`, with the total.
HttpReply constituentPage(int from, int count, int total, int delayMs = 0) {
  Json list = Json::array();
  for (int i = from; i < from + count; ++i) {
    list.push_back(Json{{"symbol", QStringLiteral("%1.hk").arg(i + 1, 5, 10, QChar(u'0')).toStdString()},
                        {"name", "成分" + std::to_string(i)},
                        {"last", 10.0 + i},
                        {"changeRate", 1.5}});
  }
  HttpReply reply = HttpReply::quote(Json{{"list", list}, {"total", total}});
  reply.delayMs = delayMs;
  return reply;
}

// A plate as a page would publish it.
quote::QuoteModelPtr plate(const char* symbol) { return std::make_shared<quote::QuoteModel>(QString::fromLatin1(symbol)); }

// A widget that offers what a market tab offers its pages.
struct TabScope {
  QWidget root;
  std::shared_ptr<ProportionControllerViewModel> controller = std::make_shared<ProportionControllerViewModel>();
  std::shared_ptr<QuoteHKIndexViewModel> hkTab = std::make_shared<QuoteHKIndexViewModel>();
  TabScope() {
    state::ProviderScope::of(&root).provide<ProportionControllerViewModel>(controller);
    state::ProviderScope::of(&root).provide<QuoteHKIndexViewModel>(hkTab);
    root.resize(1400, 800);
  }
};

TEST_F(ProportionSim, PlateTableAsksItsMarketsPlatesAndSelectsAndPublishesTheFirst) {
  struct Row {
    core::MarketType market;
    MarketPlateType kind;
    QString path;
    sim::Service service;
    const char* flag;
  };
  const Row rows[] = {
      {core::MarketType::hk, MarketPlateType::industry, kHkPlates, sim::Service::quoteHk, "N"},
      {core::MarketType::hk, MarketPlateType::concept_, kHkPlates, sim::Service::quoteHk, "Y"},
      {core::MarketType::sh, MarketPlateType::concept_, kOtherPlates, sim::Service::quoteHs, "Y"},
      {core::MarketType::us, MarketPlateType::industry, kOtherPlates, sim::Service::quoteUs, "N"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flag + std::string(" ") + std::to_string(static_cast<int>(row.market)));
    const int before = static_cast<int>(bodies(row.path, row.service).size());
    ProportionLeftListViewModel vm(row.market, row.kind);
    ASSERT_TRUE(test::waitUntil([&] { return vm.rowCount() > 0; }));
    const QList<Json> sent = bodies(row.path, row.service);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(json::dump(sent.back()),
              std::string(R"({"pageNum":1,"pageSize":50,"sortType":1,"sortField":"changeRate","conceptFlag":")") + row.flag +
                  "\"}");
    // The first plate is selected and replayed to a listener that comes late.
    EXPECT_EQ(vm.selectIndex(), 0);
    quote::QuoteModelPtr heard;
    const streams::Subscription late = vm.selectedPlate().listen([&](const quote::QuoteModelPtr& p) { heard = p; });
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->symbol, vm.getItemSymbol(0));
    EXPECT_EQ(vm.selectQuote(), heard);
    // Ranked by change rate, and the plates' live quotes are in the cache.
    ASSERT_TRUE(vm.rows().front()->snapshot);
    EXPECT_TRUE(vm.rows().front()->snapshot->changeRate.has_value());
  }
}

TEST_F(ProportionSim, PlateTableColumnsSortsTapsAndEmptyOrFailedPages) {
  ProportionLeftListViewModel vm(core::MarketType::hk, MarketPlateType::industry);
  ASSERT_TRUE(test::waitUntil([&] { return vm.rowCount() > 0; }));
  vm.init();
  EXPECT_EQ(fieldsOf(vm.columns()),
            QStringList({"name", "last", "change", "changeRate", "turnoverRate", "preClose", "amplitude", "volume",
                         "amount", "totalMarketValue", "circulationMarketValue", "perLyr", "perTtm"}));
  EXPECT_FALSE(vm.columns()[0].sortEnable);
  EXPECT_FALSE(vm.columns()[5].sortEnable);  // preClose
  EXPECT_TRUE(vm.columns()[11].sortEnable);
  EXPECT_EQ(vm.columns()[11].titleBuilder(nullptr), QStringLiteral("市盈率(静态)"));
  EXPECT_EQ(vm.columns()[12].titleBuilder(nullptr), QStringLiteral("市盈率(TTM)"));
  EXPECT_EQ(vm.columns()[12].width, 100);
  EXPECT_EQ(vm.subscribeCommands(), std::vector<core::MessageReqCmd>{core::MessageReqCmd::subscribeIndexQuote});

  // A tap selects and publishes; the quote centre's selection does not move it.
  std::vector<QString> published;
  const streams::Subscription heard =
      vm.selectedPlate().listen([&](const quote::QuoteModelPtr& p) { published.push_back(p->symbol); });
  vm.onItemTap(nullptr, 2);
  EXPECT_EQ(vm.selectIndex(), 2);
  EXPECT_EQ(published.back(), vm.getItemSymbol(2));
  vm.onSelectSymbolChange(QStringLiteral("00700.HK"));
  EXPECT_EQ(vm.selectIndex(), 2);

  // A header sort asks page 1 again and selects its first plate.
  async::blockingWait(vm.sort(QStringLiteral("amount")));
  EXPECT_EQ(bodies(kHkPlates).back()["sortField"], "amount");
  EXPECT_EQ(bodies(kHkPlates).back()["sortType"], 1);
  EXPECT_EQ(vm.selectIndex(), 0);
  EXPECT_EQ(published.back(), vm.getItemSymbol(0));

  // A failed first page keeps the rows and the selection.
  const int shown = vm.rowCount();
  sim->enqueue(kHkPlates, HttpReply::quote(Json(), QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(vm.refresh());
  EXPECT_EQ(vm.rowCount(), shown);
  EXPECT_EQ(vm.selectIndex(), 0);

  // An empty first page selects and publishes nothing.
  const std::size_t heardBefore = published.size();
  sim->enqueue(kHkPlates, HttpReply::quote(Json{{"list", Json::array()}, {"total", 0}, {"hasNextPage", false}}));
  async::blockingWait(vm.refresh());
  EXPECT_EQ(vm.rowCount(), 0);
  EXPECT_EQ(vm.selectIndex(), -1);
  EXPECT_EQ(published.size(), heardBefore);
}

TEST_F(ProportionSim, ConstituentsPageByTheTotalAndAskAFailedPageAgain) {
  ConstituentListViewModel vm(true);
  vm.init();
  EXPECT_EQ(vm.columnCount(), 15);
  for (int c = 0; c < vm.columnCount(); ++c) {
    const QString& f = vm.columnAt(c).field;
    EXPECT_EQ(vm.columnAt(c).sortEnable, f == u"last" || f == u"changeRate" || f == u"change") << f.toStdString();
  }
  EXPECT_EQ(vm.columnAt(1).width, 100);  // symbol

  sim->enqueue(kHkConstituents, constituentPage(0, 50, 120));
  async::blockingWait(vm.setSelectQuote(plate("HKI010.hk")));
  EXPECT_EQ(vm.rowCount(), 50);
  EXPECT_TRUE(vm.hasMore());
  EXPECT_EQ(json::dump(bodies(kHkConstituents).back()),
            R"({"symbol":"HKI010.hk","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":50})");
  sim->enqueue(kHkConstituents, constituentPage(50, 50, 120));
  async::blockingWait(vm.fetchList(true));
  EXPECT_EQ(vm.rowCount(), 100);
  EXPECT_TRUE(vm.hasMore());
  // Page 3 fails: the rows stay and the next load asks page 3 again.
  sim->enqueue(kHkConstituents, HttpReply::quote(Json(), QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(vm.fetchList(true));
  EXPECT_EQ(vm.rowCount(), 100);
  EXPECT_EQ(bodies(kHkConstituents).back()["pageNum"], 3);
  sim->enqueue(kHkConstituents, constituentPage(100, 20, 120));
  async::blockingWait(vm.fetchList(true));
  EXPECT_EQ(bodies(kHkConstituents).back()["pageNum"], 3);
  EXPECT_EQ(vm.rowCount(), 120);
  EXPECT_FALSE(vm.hasMore());
  EXPECT_EQ(vm.getItemSymbol(119), QStringLiteral("00120.hk"));
}

TEST_F(ProportionSim, TheSamePlateTwiceSendsOneRequestAndAMainlandPlateGoesToItsAdapter) {
  ConstituentListViewModel vm(true);
  async::blockingWait(vm.setSelectQuote(plate("HKI010.hk")));
  async::blockingWait(vm.setSelectQuote(plate("HKI010.hk")));
  EXPECT_EQ(sim->requests(kHkConstituents).size(), 1);
  EXPECT_GT(vm.rowCount(), 0);
  // The live rows are the simulator's constituents of that plate.
  EXPECT_TRUE(vm.rows().front()->snapshot && vm.rows().front()->snapshot->last.has_value());

  async::blockingWait(vm.setSelectQuote(plate("SHC002.sh")));
  ASSERT_EQ(bodies(kOtherConstituents, sim::Service::quoteHs).size(), 1);
  EXPECT_GT(vm.rowCount(), 0);
  EXPECT_TRUE(vm.getItemSymbol(0).endsWith(QStringLiteral(".sh")) || vm.getItemSymbol(0).endsWith(QStringLiteral(".sz")));
}

TEST_F(ProportionSim, AnAnswerForAPlateLeftBehindChangesNothing) {
  ConstituentListViewModel vm(true);
  // The first plate's page is held back; the second plate's comes at once.
  sim->enqueue(kHkConstituents, constituentPage(0, 30, 30, 800));
  async::spawn(vm.setSelectQuote(plate("HKI011.hk")));
  ASSERT_TRUE(test::waitUntil([&] { return sim->requests(kHkConstituents).size() == 1; }));
  async::blockingWait(vm.setSelectQuote(plate("HKI012.hk")));
  const QStringList second = [&] {
    QStringList out;
    for (int r = 0; r < vm.rowCount(); ++r) out << vm.getItemSymbol(r);
    return out;
  }();
  ASSERT_FALSE(second.isEmpty());
  QTest::qWait(1200);
  EXPECT_EQ(vm.plate()->symbol, QStringLiteral("HKI012.hk"));
  QStringList now;
  for (int r = 0; r < vm.rowCount(); ++r) now << vm.getItemSymbol(r);
  EXPECT_EQ(now, second);
}

TEST_F(ProportionSim, ABmpUserOfTheHongKongPageSeesDashesAndAsksNothing) {
  setHongKong(providers::QuotePermission::bmp);
  EXPECT_FALSE(ConstituentListViewModel::listAllowedFor(core::MarketType::hk));
  EXPECT_TRUE(ConstituentListViewModel::listAllowedFor(core::MarketType::sh));
  EXPECT_TRUE(ConstituentListViewModel::listAllowedFor(core::MarketType::us));

  TabScope scope;
  auto* hk = new ProportionListPageContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &scope.root);
  hk->resize(scope.root.size());
  scope.root.show();
  ConstituentListContainer* list = hk->page()->constituents();
  // The first plate reaches the list, which asks nothing and shows dashes.
  ASSERT_TRUE(test::waitUntil([&] { return list->model().plate() != nullptr; }));
  test::drainEvents();
  EXPECT_EQ(sim->requests(kHkConstituents).size(), 0);
  EXPECT_EQ(list->model().rowCount(), 0);
  ConstituentListHeader* header = list->page()->header();
  EXPECT_EQ(header->riseText(), QStringLiteral("--"));
  EXPECT_EQ(header->flatText(), QStringLiteral("--"));
  EXPECT_EQ(header->fallText(), QStringLiteral("--"));
  EXPECT_NE(header->plateName(), QStringLiteral("--"));
  // Its making reported one BMP use of Hong Kong.
  ASSERT_TRUE(test::waitUntil([&] { return usage("HK") == 1; }));
  delete hk;

  // The US page of the same user lists its constituents with their counts.
  auto* us = new ProportionListPageContainer(core::MarketType::us, QStringLiteral("quote/us"), &scope.root);
  us->resize(scope.root.size());
  us->show();
  ConstituentListContainer* usList = us->page()->constituents();
  ASSERT_TRUE(test::waitUntil([&] { return usList->model().rowCount() > 0; }));
  ASSERT_TRUE(test::waitUntil([&] { return usList->page()->header()->riseText() != QStringLiteral("--"); }));
  EXPECT_EQ(bodies(kOtherConstituents, sim::Service::quoteUs).size(), 1);
  EXPECT_EQ(usage("US"), 0);  // a real-time market reports nothing
}

TEST_F(ProportionSim, SwitchingToConceptsAsksConceptPlatesAndListsTheFirstConceptsConstituents) {
  TabScope scope;
  auto* c = new ProportionListPageContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &scope.root);
  c->resize(scope.root.size());
  scope.root.show();
  ProportionListPage* page = c->page();
  ConstituentListViewModel& constituents = page->constituents()->model();
  ProportionLeftPage* left = page->leftPage();
  ASSERT_TRUE(test::waitUntil([&] { return left->list()->model().rowCount() > 0 && constituents.rowCount() > 0; }));
  const QString firstIndustry = left->list()->model().getItemSymbol(0);
  EXPECT_EQ(constituents.plate()->symbol, firstIndustry);
  EXPECT_EQ(usage("HK"), 0);  // a real-time user reports no BMP use

  // Tap "概念": a new concept table, its first plate, its constituents.
  std::vector<int> tabEvents;
  const streams::Subscription events = c->model().tabIndexEvents().listen([&](int i) { tabEvents.push_back(i); });
  left->controller()->setIndex(1);
  ASSERT_TRUE(test::waitUntil([&] {
    return left->list()->model().plateType() == MarketPlateType::concept_ && left->list()->model().rowCount() > 0 &&
           constituents.plate() && constituents.plate()->symbol == left->list()->model().getItemSymbol(0);
  }));
  EXPECT_EQ(tabEvents, std::vector<int>{1});
  EXPECT_EQ(bodies(kHkPlates).back()["conceptFlag"], "Y");
  EXPECT_EQ(c->findChildren<ProportionLeftListContainer*>().size(), 1);  // only the tab shown exists
  ASSERT_TRUE(test::waitUntil([&] {
    return !sim->requests(kHkConstituents).isEmpty() &&
           bodies(kHkConstituents).back()["symbol"] == constituents.plate()->symbol.toStdString();
  }));

  // Back to "行业": the industry plates again, and their first plate's list.
  left->controller()->setIndex(0);
  ASSERT_TRUE(test::waitUntil([&] { return constituents.plate() && constituents.plate()->symbol == firstIndustry; }));
  EXPECT_EQ(bodies(kHkPlates).back()["conceptFlag"], "N");

  // The tab's refresh reloads the plates and the constituents together.
  const int plates = sim->hits(kHkPlates), lists = sim->hits(kHkConstituents);
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(QStringLiteral("quote/hk")));
  EXPECT_EQ(sim->hits(kHkPlates), plates + 1);
  EXPECT_GE(sim->hits(kHkConstituents), lists + 1);
}

TEST_F(ProportionSim, TheBlocksConceptLinkOpensThePageOnConceptsAlsoWhenThePageComesLater) {
  TabScope scope;
  auto* block = new ProportionContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &scope.root);
  block->resize(600, 500);
  scope.root.show();
  ProportionViewModel& vm = block->model();
  ASSERT_TRUE(test::waitUntil([&] { return !vm.industryRise().empty() && !vm.conceptFall().empty(); }));
  // Four requests of five: industries and concepts, best and worst.
  QStringList asked;
  for (const Json& b : bodies(kHkPlates)) {
    EXPECT_EQ(b["pageSize"], 5);
    EXPECT_EQ(b["sortField"], "changeRate");
    asked << QString::fromStdString(b["conceptFlag"].get<std::string>() + std::to_string(b["sortType"].get<int>()));
  }
  asked.sort();
  EXPECT_EQ(asked, QStringList({"N0", "N1", "Y0", "Y1"}));
  EXPECT_EQ(vm.industryRise().size(), 5u);
  // Best first, worst first.
  EXPECT_GE(*vm.industryRise().front()->snapshot->changeRate, *vm.industryRise().back()->snapshot->changeRate);
  EXPECT_LE(*vm.industryFall().front()->snapshot->changeRate, *vm.industryFall().back()->snapshot->changeRate);

  // The concept panel's "查看全部", clicked on its link.
  ui::TitlePanel* conceptPanel = block->page()->panel(1);
  QTest::mouseClick(conceptPanel, Qt::LeftButton, {}, conceptPanel->trailingRect().center().toPoint());
  EXPECT_EQ(scope.controller->currentTabIndex(), 1);

  const int industryAsks = static_cast<int>(bodies(kHkPlates).size());
  auto* page = new ProportionListPageContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &scope.root);
  page->resize(scope.root.size());
  page->show();
  ProportionLeftPage* left = page->page()->leftPage();
  EXPECT_EQ(left->controller()->index(), 1);
  ASSERT_TRUE(test::waitUntil([&] { return left->list()->model().rowCount() > 0; }));
  const QList<Json> after = bodies(kHkPlates).mid(industryAsks);
  ASSERT_EQ(after.size(), 1);  // straight to the concepts, no industry page first
  EXPECT_EQ(after.front()["conceptFlag"], "Y");
  EXPECT_EQ(after.front()["pageSize"], 50);
}

TEST_F(ProportionSim, AFailedQuarterIsEmptyAndAllFailingShowsTheEmptyMaps) {
  sim->enqueue(kHkPlates, HttpReply::quote(Json(), QStringLiteral("500"), QStringLiteral("busy")));
  ProportionViewModel one(core::MarketType::hk);
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits(kHkPlates) == 4; }));
  ASSERT_TRUE(test::waitUntil([&] {
    const int filled = !one.industryRise().empty() + !one.industryFall().empty() + !one.conceptRise().empty() +
                       !one.conceptFall().empty();
    return filled == 3;
  }));

  for (int i = 0; i < 4; ++i) sim->enqueue(kHkPlates, HttpReply::quote(Json(), QStringLiteral("500"), QStringLiteral("busy")));
  TabScope scope;
  auto* block = new ProportionContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &scope.root);
  block->resize(600, 500);
  scope.root.show();
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits(kHkPlates) == 8; }));
  test::drainEvents(10);
  QTest::qWait(200);
  EXPECT_TRUE(block->page()->map(0)->isEmpty());
  EXPECT_TRUE(block->page()->map(1)->isEmpty());

  // A refresh fills them again.
  async::blockingWait(block->model().refresh());
  ASSERT_TRUE(test::waitUntil([&] { return !block->page()->map(0)->isEmpty(); }));
  EXPECT_EQ(ProportionViewModel::refreshDescription(core::MarketType::hk), QStringLiteral("行业概念港交所"));
  EXPECT_EQ(ProportionViewModel::showAllDescription(core::MarketType::us), QStringLiteral("行业概念-美股"));
}

TEST(ProportionShowAllTargets, HongKongIsBuiltInAndOtherMarketsArePluggable) {
  QWidget root;
  auto hkTab = std::make_shared<QuoteHKIndexViewModel>();
  state::ProviderScope::of(&root).provide<QuoteHKIndexViewModel>(hkTab);
  QWidget child(&root);
  EXPECT_TRUE(ProportionShowAll::openProportionTab(core::MarketType::hk, &child));
  QWidget alone;
  EXPECT_FALSE(ProportionShowAll::openProportionTab(core::MarketType::hk, &alone));
  EXPECT_FALSE(ProportionShowAll::openProportionTab(core::MarketType::us, &child));
  int opened = 0;
  ProportionShowAll::registerTarget(core::MarketType::us, [&opened](QWidget*) { return ++opened > 0; });
  EXPECT_TRUE(ProportionShowAll::openProportionTab(core::MarketType::us, &child));
  EXPECT_EQ(opened, 1);
  ProportionShowAll::registerTarget(core::MarketType::us, {});
  EXPECT_FALSE(ProportionShowAll::has(core::MarketType::us));
}

TEST_F(ProportionSim, ANarrowWindowKeepsThePageAt1012AndScrollsSideways) {
  TabScope scope;
  scope.root.resize(900, 700);
  auto* c = new ProportionListPageContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &scope.root);
  c->resize(900, 700);
  scope.root.show();
  test::drainEvents();
  ProportionListPage* page = c->page();
  EXPECT_EQ(page->content()->width(), 1012);
  EXPECT_EQ(page->leftPage()->width(), 490);
  EXPECT_EQ(page->leftPage()->x(), 16);
  EXPECT_EQ(page->constituentPanel()->x(), 16 + 490 + 16);
  EXPECT_GT(page->scrollArea()->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace qorvi::module::main::proportion_test
