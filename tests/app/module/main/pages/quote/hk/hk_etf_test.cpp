// The Hong Kong ETF sub-tab against the simulator over TLS: the list body
// with the filter (and the default upper size bound), the option fetches
// and their folding, the count, a failed page, the reset; the page's panel
// drag, expand arrow and chips offscreen; the page drawn in both themes.
#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_container.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_page.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_view_model.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/widgets/chips/button_group.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/fold_icon.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hk_rank_lists_sim.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {
namespace {

using sim::HttpReply;
using VM = HKETFViewModel;

Json issuers(int count, int from = 0) {
  Json out = Json::array();
  for (int i = from; i < from + count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("I%1").arg(i).toStdString()},
                       {"name", QStringLiteral("Issuer %1").arg(i).toStdString()}});
  }
  return out;
}

class HKETFSim : public HKRankListsSim {
protected:
  // A list made and settled, with its option fetches answered.
  std::unique_ptr<VM> make() {
    auto vm = std::make_unique<VM>();
    EXPECT_TRUE(settled(*vm));
    EXPECT_TRUE(waitUntil([this] {
      return hits(VM::kIssuerPath) >= 1 && hits(VM::kAreaPath) >= 1 && hits(VM::kDirectionPath) >= 1;
    }));
    QCoreApplication::processEvents();
    vm->init();
    return vm;
  }
  Json lastListBody() const { return bodyOf(VM::kListPath, hits(VM::kListPath) - 1); }
};

TEST_F(HKETFSim, TheDefaultBodyAndTheFilterKeys) {
  auto vm = make();
  // Keys in the order the server reads them; no upper size entered sends
  // the panel's maximum, not 100,000,000,000.
  Json first = bodyOf(VM::kListPath);
  // The adapter puts the quote level's time mode in.
  EXPECT_EQ(first["timeMode"], 0);
  first.erase("timeMode");
  EXPECT_EQ(first.dump(),
            R"({"pageNum":1,"pageSize":50,"sortField":"changeRate","sortType":1,"expenseRateLow":0,)"
            R"("expenseRateHigh":100,"totalAssetLow":0,"totalAssetHigh":500000000000})");
  EXPECT_GT(vm->total(), 0);
  EXPECT_EQ(vm->rowCount(), std::min(vm->total(), 50));

  struct Case {
    const char* name;
    etf::FilterChanges changes;
    const char* expected;
  };
  const Case cases[] = {
      {"size 5 to 20 millions", {.totalAssetHigh = 20, .totalAssetLow = 5},
       R"("totalAssetLow":5000000.0,"totalAssetHigh":20000000.0)"},
      {"asset class as an integer", {.underlying = QStringLiteral("6")}, R"("underlyings":[6])"},
      {"area and direction as texts", {.area = QStringLiteral("3"), .direction = QStringLiteral("2")},
       R"("areas":["3"],"directions":["2"])"},
      {"issuer and category", {.category = QStringLiteral("ET"), .issuer = QStringLiteral("EI01")},
       R"("issuers":["EI01"],"etfCategories":["ET"])"},
      {"expense bounds", {.expenseRateHigh = 1.5, .expenseRateLow = 0.2}, R"("expenseRateLow":0.2,"expenseRateHigh":1.5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm->updateFilter(VM::defaultFilter().copyWith(c.changes), false);
    wait(vm->fetchList());
    const std::string body = lastListBody().dump();
    EXPECT_NE(body.find(c.expected), std::string::npos) << body;
    EXPECT_EQ(lastListBody()["pageNum"], 1);
  }
  // An asset class that is not an integer is left out.
  vm->updateFilter(VM::defaultFilter().copyWith({.underlying = QStringLiteral("x")}), false);
  wait(vm->fetchList());
  EXPECT_FALSE(lastListBody().contains("underlyings"));
}

TEST_F(HKETFSim, ChoicesFollowAllAndLongSectionsStartFolded) {
  // 15 issuers: 16 choices with "all" fold; 14 areas: 15 choices stay open.
  Json dup = issuers(15);
  dup.push_back(Json{{"symbol", "I3"}, {"name", "Later name"}});
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(dup));
  Json areas = Json::array();
  for (int i = 1; i <= 14; ++i) areas.push_back(Json{{"id", i}, {"name", "Area"}});
  sim->enqueue(VM::kAreaPath, HttpReply::quote(areas));
  sim->enqueue(VM::kDirectionPath, HttpReply::gateway(502));
  auto vm = make();
  ASSERT_TRUE(waitUntil([&] { return vm->options(VM::issuer).size() == 16 && vm->options(VM::area).size() == 15; }));
  EXPECT_EQ(vm->options(VM::issuer).keys().first(), QStringLiteral("all"));
  EXPECT_EQ(vm->options(VM::issuer).labelOf(QStringLiteral("I3")), QStringLiteral("Later name"));
  EXPECT_EQ(vm->expandStates().value(QStringLiteral("issuer"), true), false);
  EXPECT_FALSE(vm->expandStates().contains(QStringLiteral("area")));
  // Keys are the decimal text of the id.
  EXPECT_TRUE(vm->options(VM::area).contains(QStringLiteral("3")));
  // A failed fetch leaves "all" only.
  EXPECT_EQ(vm->options(VM::direction).keys(), QStringList{QStringLiteral("all")});
  // The fixed sections in display order.
  EXPECT_EQ(vm->options(VM::category).keys(), (QStringList{"all", "ET", "LI"}));
  EXPECT_EQ(vm->options(VM::underlying).keys(), (QStringList{"all", "1", "3", "2", "6", "5"}));

  // Expanding a known key notifies; an unknown or null key does nothing.
  int notified = 0;
  vm->listen(vm.get(), [&] { ++notified; });
  vm->toggleFilterExpand(QStringLiteral("area"), true);
  vm->toggleFilterExpand(QString(), true);
  EXPECT_EQ(notified, 0);
  vm->toggleFilterExpand(QStringLiteral("issuer"), true);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(vm->expandStates().value(QStringLiteral("issuer")));
}

TEST_F(HKETFSim, AFailedPageKeepsRowsAndCountAndNotifies) {
  auto vm = make();
  const int rows = vm->rowCount(), total = vm->total();
  ASSERT_GT(rows, 0);
  int notified = 0;
  vm->listen(vm.get(), [&] { ++notified; });
  sim->enqueue(VM::kListPath, HttpReply::gateway(502));
  wait(vm->refresh());
  EXPECT_EQ(vm->rowCount(), rows);
  EXPECT_EQ(vm->total(), total);
  EXPECT_GE(notified, 1);
  // A broken answer is a failure too.
  sim->enqueue(VM::kListPath, HttpReply::quote(Json::array({1, 2})));
  wait(vm->refresh());
  EXPECT_EQ(vm->rowCount(), rows);
}

TEST_F(HKETFSim, ResetClearsTheInputsAndAsksPageOneWithTheDefault) {
  auto vm = make();
  vm->setInputText(VM::totalAssetLow, QStringLiteral("5"));
  vm->updateFilter(VM::defaultFilter().copyWith({.issuer = QStringLiteral("EI01"), .totalAssetLow = 5}));
  const int before = hits(VM::kListPath);
  wait(vm->resetFilter());
  EXPECT_EQ(hits(VM::kListPath), before + 1);
  EXPECT_EQ(vm->filterParams(), VM::defaultFilter());
  for (int i = 0; i < VM::inputCount; ++i) EXPECT_TRUE(vm->inputText(VM::Input(i)).isEmpty());
  EXPECT_FALSE(lastListBody().contains("issuers"));
  EXPECT_EQ(lastListBody()["totalAssetLow"], 0);
}

TEST_F(HKETFSim, TheColumnsAndTheRecordCells) {
  Json row{{"symbol", "02800.hk"}, {"totalAsset", 123456789012.0}, {"expenseRate", 0.09}};
  sim->enqueue(VM::kListPath, HttpReply::quote(Json{{"list", Json::array({row, 7, Json{{"name", "no symbol"}}})},
                                                      {"hasNextPage", false},
                                                      {"total", 1}}));
  auto vm = make();
  QStringList fields;
  for (int c = 0; c < vm->columnCount(); ++c) fields << vm->columnAt(c).field;
  EXPECT_EQ(fields, (QStringList{"sortNum", "symbol", "name", "price", "changeRate", "change", "volume", "amount",
                                 "amplitude", "totalAsset", "bidAskRate", "expenseRate"}));
  // Entries that are not objects or have no symbol are passed over.
  ASSERT_EQ(vm->rowCount(), 1);
  EXPECT_EQ(vm->total(), 1);
  EXPECT_FALSE(vm->hasMore());
  EXPECT_EQ(vm->getItemSymbol(0), QStringLiteral("02800.hk"));
  EXPECT_EQ(vm->getItemSymbol(1), QString());
  EXPECT_FALSE(vm->getItemData(nullptr, fields.indexOf("totalAsset"), 0).content.isEmpty());
  EXPECT_EQ(vm->getItemData(nullptr, fields.indexOf("sortNum"), 0).content, QStringLiteral("1"));
}

// ------------------------------------------------------------ the page

TEST_F(HKETFSim, ThePanelDragsWithinItsRangeAndFoldsLongSections) {
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(issuers(20)));
  HKETFContainer container;
  container.resize(1400, 800);
  container.show();
  HKETFPage* page = container.page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settled(container.model()));
  ASSERT_TRUE(waitUntil([&] { return container.model().columnCount() == 12 && page->arrow(QStringLiteral("issuer")); }));
  EXPECT_EQ(page->panelWidth(), 342);

  // The issuer section shows 15 under a down arrow; a tap shows all 21.
  ASSERT_NE(page->group(VM::issuer), nullptr);
  EXPECT_EQ(page->group(VM::issuer)->options().chips.size(), 15);
  FilterExpandArrow* arrow = page->arrow(QStringLiteral("issuer"));
  EXPECT_FALSE(arrow->expanded());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(arrow, &release);
  QCoreApplication::processEvents();
  EXPECT_EQ(page->group(VM::issuer)->options().chips.size(), 21);
  EXPECT_TRUE(page->arrow(QStringLiteral("issuer"))->expanded());

  // Dragging 200 right stops at 438; left of the start stops at 342.
  QWidget* divider = reinterpret_cast<QWidget*>(page->divider());
  const auto drag = [&](int dx) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 10), QPointF(500, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(divider, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(1 + dx, 10), QPointF(500 + dx, 10), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(divider, &move);
  };
  drag(200);
  EXPECT_EQ(page->panelWidth(), 438);
  drag(-500);
  EXPECT_EQ(page->panelWidth(), 342);

  // A chip changes the filter at once and sends nothing until "确定".
  const int before = hits(VM::kListPath);
  page->group(VM::category)->options().onChanged(QStringLiteral("LI"));
  EXPECT_EQ(container.model().filterParams().category, QStringLiteral("LI"));
  QCoreApplication::processEvents();
  EXPECT_EQ(page->group(VM::category)->options().selected, QStringLiteral("LI"));
  QCoreApplication::processEvents();
  EXPECT_EQ(hits(VM::kListPath), before);
  // A typed bound takes effect with the request; "重置" empties the fields.
  QTest::keyClicks(page->input(VM::totalAssetHigh)->lineEdit(), QStringLiteral("20"));
  EXPECT_EQ(container.model().filterParams().totalAssetHigh, 20.0);
  QMouseEvent tap(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page->confirmButton(), &tap);
  ASSERT_TRUE(waitUntil([&] { return hits(VM::kListPath) == before + 1; }));
  ASSERT_TRUE(settled(container.model()));
  EXPECT_EQ(bodyOf(VM::kListPath, before)["totalAssetHigh"], 20000000.0);
  EXPECT_EQ(bodyOf(VM::kListPath, before)["etfCategories"], Json::array({"LI"}));
  QCoreApplication::sendEvent(page->resetButton(), &tap);
  ASSERT_TRUE(waitUntil([&] { return hits(VM::kListPath) == before + 2; }));
  // The reset's list answers before the count is read.
  ASSERT_TRUE(settled(container.model()));
  QCoreApplication::processEvents();
  EXPECT_TRUE(page->input(VM::totalAssetHigh)->text().isEmpty());
  EXPECT_EQ(page->group(VM::category)->options().selected, QStringLiteral("all"));

  // The fold arrow hides the panel.
  container.model().toggleFilter();
  QCoreApplication::processEvents();
  EXPECT_FALSE(page->panel()->isVisible());
  EXPECT_TRUE(page->countText().contains(QString::number(container.model().total())));
}

// Areas or directions as the server sends them: ids 1..count.
Json idOptions(int count, const char* name) {
  Json out = Json::array();
  for (int i = 1; i <= count; ++i) out.push_back(Json{{"id", i}, {"name", name + std::to_string(i)}});
  return out;
}

TEST_F(HKETFSim, OptionListsLandingBetweenPressAndReleaseKeepTheClickAndTheChoices) {
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(issuers(3)));
  sim->enqueue(VM::kAreaPath, HttpReply::quote(idOptions(2, "地区")));
  sim->enqueue(VM::kDirectionPath, HttpReply::quote(idOptions(2, "方向")));
  HKETFContainer container;
  container.resize(1400, 800);
  container.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
  HKETFPage* page = container.page();
  ASSERT_NE(page, nullptr);
  VM& vm = container.model();
  ASSERT_TRUE(waitUntil([&] {
    return vm.columnCount() == 12 && vm.options(VM::issuer).size() == 4 && vm.options(VM::area).size() == 3 &&
           vm.options(VM::direction).size() == 3 && !vm.isFetching();
  }));
  qorvi::test::drainEvents(5);
  ASSERT_EQ(page->arrow(QStringLiteral("issuer")), nullptr) << "four choices do not fold";
  vm.updateFilter(vm.filterParams().copyWith({.area = QStringLiteral("2"), .direction = QStringLiteral("1")}));
  QTest::keyClicks(page->input(VM::totalAssetLow)->lineEdit(), QStringLiteral("5"));
  qorvi::test::drainEvents();
  const QPointer<ui::ButtonGroup> kinds = page->group(VM::category);
  const QPointer<ui::ButtonGroup> areas = page->group(VM::area);
  const QPointer<NumTextField> low = page->input(VM::totalAssetLow);
  ASSERT_EQ(kinds->options().chips.value(2).value, QStringLiteral("LI"));

  // Through the window, as a pointer does: the release goes to the widget that took the press.
  const auto pointAt = [&](ui::ButtonGroup* group, int chip) {
    QPoint at;
    EXPECT_TRUE(waitUntil([&] {
      at = group->mapTo(&container, group->labelRect(chip).center().toPoint());
      return container.childAt(at) == group;
    }));
    return at;
  };
  QPoint at = pointAt(kinds, 2);
  QTest::mousePress(container.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  // 20 issuers and 18 areas: both start folding under the press.
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(issuers(20)));
  sim->enqueue(VM::kAreaPath, HttpReply::quote(idOptions(18, "地区")));
  wait(vm.fetchIssuer());
  wait(vm.fetchArea());
  qorvi::test::drainEvents(5);
  ASSERT_EQ(vm.options(VM::issuer).size(), 21);
  QTest::mouseRelease(container.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

  EXPECT_EQ(vm.filterParams().category, QStringLiteral("LI")) << "the click survives the option lists";
  ASSERT_TRUE(kinds && areas && low) << "the sections and inputs stay the same widgets";
  EXPECT_EQ(page->group(VM::category), kinds.data());
  EXPECT_EQ(page->group(VM::area), areas.data());
  EXPECT_EQ(page->input(VM::totalAssetLow), low.data());
  EXPECT_EQ(low->text(), QStringLiteral("5"));
  EXPECT_EQ(vm.filterParams().totalAssetLow, 5.0);
  EXPECT_EQ(kinds->options().selected, QStringLiteral("LI"));
  EXPECT_EQ(areas->options().selected, QStringLiteral("2")) << "a choice still offered stays";
  EXPECT_EQ(areas->options().chips.size(), VM::kMaxFoldedChoices);
  EXPECT_EQ(page->group(VM::issuer)->options().chips.size(), VM::kMaxFoldedChoices);
  ASSERT_NE(page->arrow(QStringLiteral("issuer")), nullptr) << "the titles gain their fold arrows";
  ASSERT_NE(page->arrow(QStringLiteral("area")), nullptr);
  EXPECT_FALSE(page->arrow(QStringLiteral("area"))->expanded());
  EXPECT_EQ(page->arrow(QStringLiteral("direction")), nullptr);

  // A press on the issuers' own chip "I2"; a list without it lands: the chip now
  // under the pointer is another issuer's, and the release chooses nothing.
  ui::ButtonGroup* issuerGroup = page->group(VM::issuer);
  ASSERT_EQ(issuerGroup->options().chips.value(3).value, QStringLiteral("I2"));
  at = pointAt(issuerGroup, 3);
  QTest::mousePress(container.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(issuers(20, 10)));
  wait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  ASSERT_EQ(issuerGroup->options().chips.value(3).value, QStringLiteral("I12"));
  QTest::mouseRelease(container.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("all")) << "a press on a chip that went chooses nothing";
  EXPECT_EQ(page->group(VM::issuer), issuerGroup);

  // A fold the user opened stays open while the list still folds; a short
  // list drops a choice it no longer has and its title loses the arrow.
  vm.updateFilter(vm.filterParams().copyWith({.issuer = QStringLiteral("I25")}));
  vm.toggleFilterExpand(QStringLiteral("issuer"), true);
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(issuers(20, 10)));
  wait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  EXPECT_TRUE(page->arrow(QStringLiteral("issuer"))->expanded());
  EXPECT_EQ(page->group(VM::issuer)->options().chips.size(), 21);
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("I25"));
  sim->enqueue(VM::kIssuerPath, HttpReply::quote(issuers(3)));
  wait(vm.fetchIssuer());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.filterParams().issuer, QStringLiteral("all"));
  EXPECT_EQ(vm.options(VM::issuer).keys(), (QStringList{"all", "I0", "I1", "I2"}));
  EXPECT_FALSE(vm.expandStates().contains(QStringLiteral("issuer")));
  EXPECT_EQ(page->arrow(QStringLiteral("issuer")), nullptr);
  EXPECT_EQ(page->group(VM::issuer)->options().selected, QStringLiteral("all"));

  // A hostile answer changes nothing; an empty one leaves "全部" only.
  sim->enqueue(VM::kAreaPath, HttpReply::quote(Json{{"list", "2"}}));
  wait(vm.fetchArea());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.options(VM::area).size(), 19);
  EXPECT_EQ(vm.filterParams().area, QStringLiteral("2"));
  sim->enqueue(VM::kAreaPath, HttpReply::quote(Json::array()));
  wait(vm.fetchArea());
  qorvi::test::drainEvents(5);
  EXPECT_EQ(vm.options(VM::area).keys(), QStringList{"all"});
  EXPECT_EQ(vm.filterParams().area, QStringLiteral("all"));
  EXPECT_EQ(page->arrow(QStringLiteral("area")), nullptr);
  EXPECT_EQ(page->group(VM::area), areas.data());
  EXPECT_EQ(vm.filterParams().direction, QStringLiteral("1"));
  EXPECT_EQ(vm.filterParams().category, QStringLiteral("LI"));
  EXPECT_EQ(page->input(VM::totalAssetLow), low.data());
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

struct EtfTheme {
  bool light;
};

class HKETFRender : public HKRankListsSim, public ::testing::WithParamInterface<EtfTheme> {
protected:
  void SetUp() override {
    HKRankListsSim::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    HKRankListsSim::TearDown();
  }
};

TEST_P(HKETFRender, ThePanelTheCountAndTheTableInBothThemes) {
  HKETFContainer container;
  container.resize(1400, 800);
  container.show();
  HKETFPage* page = container.page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    return container.model().columnCount() == 12 && container.model().rowCount() > 0 &&
           container.model().options(VM::issuer).size() > 1;
  }));
  qorvi::test::drainEvents(10);
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  const QImage image = page->grab().toImage();
  // The panel's ground, the divider beside it, the count bar's line.
  EXPECT_EQ(page->panel()->width(), 342);
  EXPECT_EQ(image.pixelColor(4, 4), QColor(c.panelBackground));
  EXPECT_EQ(image.pixelColor(343, 400), QColor(c.primaryDivider));
  EXPECT_EQ(image.pixelColor(800, 27), QColor(c.primaryDivider));
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page)).join(QString());
  for (const char* t : {"当前有", "支股票", "类别", "发行商", "资产类别", "投资地区", "投资方向", "费用占比", "资产规模",
                        "重置", "确定", "全部", "ETF基金", "杠杆及反", "多元化资产", "序号", "代码", "名称"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.toStdString();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral(" %1 ").arg(container.model().total())));
  // Folded: the table takes the whole width.
  container.model().toggleFilter();
  qorvi::test::drainEvents(5);
  EXPECT_EQ(page->table()->mapTo(page, QPoint(0, 0)).x(), 0);
  EXPECT_FALSE(page->foldIcon()->expanded());
}

INSTANTIATE_TEST_SUITE_P(Themes, HKETFRender, ::testing::Values(EtfTheme{true}, EtfTheme{false}),
                         [](const auto& info) { return info.param.light ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main::test
