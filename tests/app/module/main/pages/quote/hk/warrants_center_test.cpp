// The warrants centre against the simulator over TLS: the list body from the
// filter (maturity windows from the Hong Kong date), the dropped late answer
// of an old underlying, the issuer fold, reset, the record cells, a warrant
// jump through the search box; the page drawn in both themes.
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/hk/warrants/warrant_columns.h"
#include "app/module/main/pages/quote/hk/warrants/warrants_center_page.h"
#include "app/module/main/pages/quote/hk/warrants/warrants_center_view_model.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "hk_rank_lists_sim.h"
#include "simulator/market_book.h"
#include "simulator/universe.h"
#include "navigator/navigator.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {
namespace {

using sim::HttpReply;
using WC = WarrantsCenterViewModel;

class WarrantsCenterSim : public HKRankListsSim {
protected:
  void SetUp() override {
    HKRankListsSim::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    app = &controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
    nav = std::make_unique<navigator::Navigator>(&key);
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    controller::PageJumpController::shared().clearPageEvent();
    nav.reset();
    controller::AppController::resetInstance();
    HKRankListsSim::TearDown();
  }
  Json lastBody() const { return bodyOf(WC::kListPath, hits(WC::kListPath) - 1); }
  static Json withoutTimeMode(Json body) {
    body.erase("timeMode");
    return body;
  }

  // 30 November 2024, 10:00 in Hong Kong (still the 29th nowhere near).
  clock::FakeClock clock{QDateTime(QDate(2024, 11, 30), QTime(2, 0), QTimeZone::utc())};
  navigator::NavigatorKey key;
  std::unique_ptr<navigator::Navigator> nav;
  controller::AppController* app = nullptr;
};

TEST_F(WarrantsCenterSim, TheBodyOfEachChoice) {
  WC vm(clock);
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(withoutTimeMode(bodyOf(WC::kListPath)).dump(),
            R"({"types":[],"status":"N","sortField":"amount","sortType":1,"pageNum":1,"pageSize":50})");
  EXPECT_GT(vm.total(), 0);
  struct Case {
    const char* name;
    warrant::FilterChanges changes;
    const char* expected;
  };
  const Case cases[] = {
      {"bull contracts", {.types = QStringList{"BU"}}, R"({"types":["BU"],"status":"N",)"},
      {"under 3 months", {.date = QStringLiteral("3")}, R"("maturityStartDate":"1900-01-01","maturityEndDate":"2025-03-02")"},
      {"over 12 months", {.date = QStringLiteral("12")}, R"("maturityStartDate":"2025-11-30","maturityEndDate":"3000-01-01")"},
      {"gearing over 10", {.gearingRate = QStringLiteral("10-")}, R"("gearingRateLow":10,"status")"},
      {"in the money", {.priceInOut = QStringLiteral("0")}, R"("moneyness":0)"},
      {"issuer and bounds", {.issuer = QStringLiteral("HS"), .minPremium = 1.5, .maxRate = 30},
       R"("issuers":["HS"],"status":"N","premiumLow":1.5,"outstandingRateHigh":30.0)"},
      {"underlying first", {.symbolId = QStringLiteral("00700.hk")}, R"({"symbol":"00700.hk","types":[])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm.updateFilter(WC::defaultFilter().copyWith(c.changes), false);
    async::blockingWait(vm.fetchList());
    const std::string body = lastBody().dump();
    EXPECT_NE(body.find(c.expected), std::string::npos) << body;
  }
  // "10-" has no upper bound.
  vm.updateFilter(WC::defaultFilter().copyWith({.gearingRate = QStringLiteral("10-")}), false);
  async::blockingWait(vm.fetchList());
  EXPECT_FALSE(lastBody().contains("gearingRateHigh"));
}

TEST_F(WarrantsCenterSim, ALateAnswerForAnOldUnderlyingChangesNothing) {
  WC vm(clock);
  ASSERT_TRUE(settled(vm));
  vm.init();
  const int rows = vm.rowCount(), total = vm.total();
  // The first page's background quote refresh lands first.
  waitUntil([] { return false; }, 800);
  int notified = 0;
  vm.listen(&vm, [&] { ++notified; });
  sim->enqueue(WC::kListPath, HttpReply::quote(Json{{"list", Json::array()}, {"hasNextPage", false}, {"total", 0}}).after(600));
  vm.updateFilter(vm.filterParams().copyWith({.symbolId = QStringLiteral("00700.hk")}), false);
  async::spawn(vm.fetchList());
  ASSERT_TRUE(waitUntil([&] { return hits(WC::kListPath) == 2; }));
  // The user picks another underlying while the answer is out, without a fetch yet.
  vm.updateFilter(vm.filterParams().copyWith({.symbolId = QStringLiteral("00005.hk")}), false);
  ASSERT_TRUE(settled(vm));
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.rowCount(), rows);
  EXPECT_EQ(vm.total(), total);
  EXPECT_EQ(notified, 0);
}

TEST_F(WarrantsCenterSim, IssuersFoldResetAndTheExpandKeys) {
  Json issuers = Json::array();
  for (int i = 0; i < 16; ++i) issuers.push_back(Json{{"symbol", "I" + std::to_string(i)}, {"name", "Issuer"}});
  sim->enqueue(WC::kIssuerPath, HttpReply::quote(issuers));
  WC vm(clock);
  ASSERT_TRUE(waitUntil([&] { return vm.options(WC::issuer).size() == 17; }));
  vm.init();
  EXPECT_EQ(vm.options(WC::issuer).keys().first(), QStringLiteral("all"));
  EXPECT_EQ(vm.expandStates().value(WC::kIssuerKey, true), false);
  EXPECT_EQ(vm.options(WC::status).keys(), (QStringList{"N", "S", "W"}));
  EXPECT_EQ(vm.options(WC::kind).keys(), (QStringList{"all", "DC", "DP", "BU", "BE", "IL"}));
  int notified = 0;
  vm.listen(&vm, [&] { ++notified; });
  vm.toggleFilterExpand(QStringLiteral("maturity"), true);
  EXPECT_EQ(notified, 0);

  // Reset: the default filter (status "N"), the inputs emptied, the search box cleared.
  int cleared = 0;
  app->registerAction(std::make_shared<controller::Action>(WC::kSearchAction, [&](QVariantMap) -> QCoro::Task<QVariant> {
    ++cleared;
    co_return QVariant();
  }));
  vm.setInputText(WC::minPremium, QStringLiteral("3"));
  vm.updateFilter(WC::defaultFilter().copyWith({.status = QStringLiteral("S"), .minPremium = 3}));
  // The first page the list asks for on its own is out and answered first.
  ASSERT_TRUE(waitUntil([&] { return hits(WC::kListPath) >= 1 && !vm.isFetching(); }));
  const int before = hits(WC::kListPath);
  async::blockingWait(vm.resetFilter());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.filterParams().status, QStringLiteral("N"));
  EXPECT_TRUE(vm.inputText(WC::minPremium).isEmpty());
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(hits(WC::kListPath), before + 1);
  EXPECT_EQ(lastBody()["status"], "N");
  EXPECT_FALSE(lastBody().contains("premiumLow"));
}

TEST_F(WarrantsCenterSim, TheRecordCells) {
  const Json item{{"upperStrikes", 12345.6}, {"lowerStrikes", 12345.6}, {"strike", 0}, {"delta", 0},
                  {"status", "n"},           {"outstandingRate", 12.3}, {"iv", 30.126}};
  const auto cell = [&](const char* key) { return warrantRecordCell(QString::fromLatin1(key), item).content; };
  EXPECT_TRUE(cell("upperStrikes").endsWith(QStringLiteral("万"))) << cell("upperStrikes").toStdString();
  EXPECT_EQ(cell("lowerStrikes"), QStringLiteral("12345.60"));
  EXPECT_EQ(cell("strike"), QStringLiteral("--"));
  EXPECT_EQ(cell("delta"), QStringLiteral("0.000"));
  EXPECT_EQ(cell("status"), QStringLiteral("正常"));
  EXPECT_EQ(cell("outstandingRate"), QStringLiteral("12.30%"));
  EXPECT_EQ(cell("iv"), QStringLiteral("30.13"));
  EXPECT_EQ(cell("callLevel"), QStringLiteral("--"));
  EXPECT_EQ(cell("maturityDate"), QStringLiteral("--"));
  EXPECT_EQ(warrantRecordCell(QStringLiteral("status"), Json{{"status", "X"}}).content, QStringLiteral("--"));
  EXPECT_EQ(warrantColumns().size(), 26u);
}

TEST_F(WarrantsCenterSim, AWarrantJumpShowsTheUnderlyingAndAsksForItOnce) {
  WarrantsCenterContainer container;
  container.resize(1400, 800);
  container.show();
  WarrantsCenterPage* page = container.page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settled(container.model()));
  qorvi::test::drainEvents(5);
  // The search box holds "warrantSearch" while it lives.
  EXPECT_NE(app->getAction(WC::kSearchAction), nullptr);
  sim->clearRequests();
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::WarrantPageEvent>(QStringLiteral("00700.hk")));
  ASSERT_TRUE(waitUntil([&] { return hits(WC::kListPath) == 1 && !container.model().isFetching(); }));
  qorvi::test::drainEvents(5);
  EXPECT_EQ(hits(WC::kListPath), 1);
  EXPECT_EQ(bodyOf(WC::kListPath)["symbol"], "00700.hk");
  EXPECT_TRUE(page->searchBox()->field()->text().startsWith(QStringLiteral("00700.hk"))) << page->searchBox()->field()->text().toStdString();
  EXPECT_EQ(controller::PageJumpController::shared().current()->as<controller::WarrantPageEvent>(), nullptr);

  // A chip then "确定": one request with the kind; emptying the search drops the underlying.
  sim->clearRequests();
  page->group(WC::kind)->options().onChanged(QStringLiteral("BU"));
  QCoreApplication::processEvents();
  EXPECT_EQ(hits(WC::kListPath), 0);
  async::blockingWait(container.model().fetchList());
  EXPECT_EQ(bodyOf(WC::kListPath)["types"], Json::array({"BU"}));
  EXPECT_EQ(bodyOf(WC::kListPath)["symbol"], "00700.hk");
  sim->clearRequests();
  async::blockingWait(container.model().resetFilterWithKeyWord(QString()));
  EXPECT_FALSE(bodyOf(WC::kListPath).contains("symbol"));
  EXPECT_EQ(bodyOf(WC::kListPath)["types"], Json::array({"BU"}));
}

// A warrant picked in the search box shows its underlying's derivatives,
// never a list of the warrant's own; a stock picked is the underlying.
TEST_F(WarrantsCenterSim, AWarrantPickedInTheSearchSelectsItsUnderlying) {
  WarrantsCenterContainer container;
  container.resize(1400, 800);
  container.show();
  WarrantsCenterPage* page = container.page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settled(container.model()));
  const sim::BookWarrant& warrant = sim->universe().book().warrants().front();
  const auto choose = page->searchBox()->params().onChoose;
  ASSERT_TRUE(choose);

  sim->clearRequests();
  choose(QStringLiteral("w"), warrant.symbol, core::AssetTargetType::warrant);
  ASSERT_TRUE(waitUntil([&] { return hits(WC::kListPath) == 1 && !container.model().isFetching(); }));
  EXPECT_EQ(QString::fromStdString(bodyOf(WC::kListPath)["symbol"].get<std::string>()).toLower(),
            warrant.underlying.toLower());

  sim->clearRequests();
  choose(QStringLiteral("s"), QStringLiteral("00005.hk"), core::AssetTargetType::stock);
  ASSERT_TRUE(waitUntil([&] { return hits(WC::kListPath) == 1 && !container.model().isFetching(); }));
  EXPECT_EQ(bodyOf(WC::kListPath)["symbol"], "00005.hk");
}

// Issuer lists as the server sends them: `count` issuers I0, I1, ...
Json issuerList(int count) {
  Json issuers = Json::array();
  for (int i = 0; i < count; ++i) issuers.push_back(Json{{"symbol", "I" + std::to_string(i)}, {"name", "Issuer " + std::to_string(i)}});
  return issuers;
}

TEST_F(WarrantsCenterSim, IssuersLandingBetweenPressAndReleaseKeepTheClickAndTheChoices) {
  sim->enqueue(WC::kIssuerPath, HttpReply::quote(issuerList(3)));
  WarrantsCenterContainer container;
  container.resize(1400, 800);
  container.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
  WarrantsCenterPage* page = container.page();
  ASSERT_NE(page, nullptr);
  WC& vm = container.model();
  ASSERT_TRUE(waitUntil([&] { return vm.columnCount() == 26 && vm.options(WC::issuer).size() == 4 && !vm.isFetching(); }));
  qorvi::test::drainEvents(5);
  ASSERT_EQ(page->issuerArrow(), nullptr) << "four choices do not fold";
  vm.updateFilter(vm.filterParams().copyWith({.issuer = QStringLiteral("I1"), .date = QStringLiteral("3")}));
  qorvi::test::drainEvents();
  const QPointer<ui::ButtonGroup> kinds = page->group(WC::kind);
  const QPointer<ui::ButtonGroup> maturity = page->group(WC::maturity);
  ASSERT_EQ(kinds->options().chips.value(3).value, QStringLiteral("BU"));
  ASSERT_EQ(maturity->options().selected, QStringLiteral("3"));

  // Through the window, as a pointer does: the release goes to the widget that took the press.
  // The chip is pressed once the grown groups are laid out and it is under the pointer.
  QPoint at;
  ASSERT_TRUE(waitUntil([&] {
    at = kinds->mapTo(&container, kinds->labelRect(3).center().toPoint());
    return container.childAt(at) == kinds.data();
  }));
  QTest::mousePress(container.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  // 20 issuers now (I1 still among them): the issuer list starts folding under the press.
  sim->enqueue(WC::kIssuerPath, HttpReply::quote(issuerList(20)));
  async::blockingWait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  ASSERT_EQ(vm.options(WC::issuer).size(), 21);
  QTest::mouseRelease(container.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

  EXPECT_EQ(vm.filterParams().types, QStringList{QStringLiteral("BU")}) << "the click survives the issuers' answer";
  ASSERT_TRUE(kinds && maturity) << "the other sections stay the same widgets";
  EXPECT_EQ(page->group(WC::kind), kinds.data());
  EXPECT_EQ(kinds->options().selected, QStringLiteral("BU"));
  EXPECT_EQ(maturity->options().selected, QStringLiteral("3"));
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("I1"));
  EXPECT_EQ(page->group(WC::issuer)->options().selected, QStringLiteral("I1"));
  EXPECT_EQ(page->group(WC::issuer)->options().chips.size(), WC::kMaxFoldedChoices);
  ASSERT_NE(page->issuerArrow(), nullptr) << "the issuer title gains its fold arrow";

  // A list without the chosen issuer drops it; short again, the fold arrow goes.
  sim->enqueue(WC::kIssuerPath, HttpReply::quote(Json::array({Json{{"symbol", "HS"}, {"name", "汇丰"}}})));
  async::blockingWait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("all"));
  EXPECT_EQ(vm.options(WC::issuer).keys(), (QStringList{"all", "HS"}));
  EXPECT_EQ(page->issuerArrow(), nullptr);
  EXPECT_FALSE(vm.expandStates().contains(WC::kIssuerKey));
  EXPECT_EQ(page->group(WC::issuer)->options().selected, QStringLiteral("all"));

  // A hostile answer changes nothing; an empty one leaves "全部" alone. The other sections stay put.
  vm.updateFilter(vm.filterParams().copyWith({.issuer = QStringLiteral("HS")}));
  sim->enqueue(WC::kIssuerPath, HttpReply::quote(Json{{"issuers", "HS"}}));
  async::blockingWait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.options(WC::issuer).keys(), (QStringList{"all", "HS"}));
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("HS"));
  sim->enqueue(WC::kIssuerPath, HttpReply::quote(Json::array()));
  async::blockingWait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.options(WC::issuer).keys(), QStringList{"all"});
  EXPECT_EQ(page->group(WC::issuer)->options().chips.size(), 1);
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("all"));
  EXPECT_EQ(page->group(WC::kind), kinds.data());
  EXPECT_EQ(vm.filterParams().types, QStringList{QStringLiteral("BU")});
  EXPECT_EQ(vm.filterParams().date, QStringLiteral("3"));
}

struct CentreTheme {
  bool light;
};

class WarrantsCenterRender : public WarrantsCenterSim, public ::testing::WithParamInterface<CentreTheme> {
protected:
  void SetUp() override {
    WarrantsCenterSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    WarrantsCenterSim::TearDown();
  }
};

TEST_P(WarrantsCenterRender, ThePanelAndTheTable) {
  WarrantsCenterContainer container;
  container.resize(1400, 800);
  container.show();
  WarrantsCenterPage* page = container.page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return container.model().columnCount() == 26 && container.model().rowCount() > 0; }));
  qorvi::test::drainEvents(10);
  EXPECT_EQ(page->panel()->width(), 280);
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  const QImage image = page->grab().toImage();
  EXPECT_EQ(image.pixelColor(4, 4), QColor(c.panelBackground));
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page)).join(QString());
  for (const char* t : {"正股代码", "类型", "发行人", "到期日", "价内/价外", "杠杆比率", "状态", "溢价", "街比率", "重置", "确定",
                        "认购", "牛证", "正常", "当前有", "支股票", "到期日", "街货比"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.toStdString();
  }
  EXPECT_EQ(page->searchBox()->field()->placeholderText(), QStringLiteral("代码/拼音/名称"));
}

INSTANTIATE_TEST_SUITE_P(Themes, WarrantsCenterRender, ::testing::Values(CentreTheme{true}, CentreTheme{false}),
                         [](const auto& info) { return info.param.light ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main::test
