// The A/H premium page against the simulated market data: the requests of a
// first load, header taps and pull-down (bodies compared), the cells' texts
// and colours, the end of paging, the BMP form, and what a failed or late
// answer leaves on screen.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/ah_page.h"
#include "app/module/_main/pages/market/ah_page_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

using sim::HttpReply;
using table::ColumnSortType;

const QString kPath = AHPageModel::kPath;

Json premiumRow(const char* hk, double premium, double hkRate, double cnRate) {
  return Json{{"hkSymbol", hk},        {"hkName", "测试股份"},     {"hkPrice", 10.5},     {"hkChange", 0.1},
              {"hkChangeRate", hkRate}, {"cnSymbol", "600000.SH"}, {"cnPrice", 12.34},    {"cnChange", -0.2},
              {"cnChangeRate", cnRate}, {"ahPremiumRate", premium}};
}

Json pageOf(int rows, bool last, double premium = 1.0) {
  Json list = Json::array();
  for (int i = 0; i < rows; ++i) list.push_back(premiumRow("99999.HK", premium - i * 0.1, 1.5, -0.5));
  return Json{{"isLastPage", last}, {"list", list}};
}

class AHPageTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    setRealTime(true);
  }
  void TearDown() override {
    page.reset();
    qorvi::test::drainEvents();
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    QuoteSimFixture::TearDown();
  }
  static void setRealTime(bool on) {
    providers::QuotePermissionArea area;
    area.mainland.hk = on ? providers::QuotePermission::level1 : providers::QuotePermission::bmp;
    area.nonMainland = area.mainland;
    providers::PermissionManager::shared().setPermissionV2(area);
  }
  AHPage* open() {
    auto* model = new AHPageModel([]() -> QCoro::Task<void> { co_return; });
    page = std::make_unique<AHPage>(nullptr, model);
    page->resize(420, 760);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    hits(1);
    return page.get();
  }
  void hits(int n) const {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return int(sim->requests(kPath).size()) >= n; }))
        << "requests: " << sim->requests(kPath).size();
  }
  [[nodiscard]] Json body(int i) const { return sim->requests(kPath).at(i).json().value_or(Json()); }
  [[nodiscard]] Json lastBody() const { return body(int(sim->requests(kPath).size()) - 1); }
  static Json sortOf(const char* field, int type) {
    return Json{{"pageNum", 1}, {"pageSize", 20}, {"sortField", field}, {"sortType", type}};
  }
  void settle() const {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !page->model().loading(); }));
    qorvi::test::drainEvents();
  }
  [[nodiscard]] const table::ValueTableCell* valueAt(int column, int row) const {
    const table::GridCell cell = page->table()->options().cellBuilder(column, row);
    return dynamic_cast<const table::ValueTableCell*>(cell.element.get());
  }
  // The body without the "timeMode" the adapter adds.
  static Json sent(Json b) {
    b.erase("timeMode");
    return b;
  }

  std::unique_ptr<AHPage> page;
};

TEST_F(AHPageTest, HeaderTapsAndPullDownAskForTheirSort) {
  AHPage* p = open();
  EXPECT_EQ(sent(body(0)), sortOf("ahPremiumRate", 1));
  settle();
  EXPECT_EQ(p->shownRows(), 20);
  EXPECT_EQ(p->headerSort(0), ColumnSortType::DESC);

  struct Tap {
    int column;
    const char* field;
    int type;
    ColumnSortType shown;
  };
  // The premium cycles DESC → ASC → NONE → DESC; another column starts descending.
  const Tap taps[] = {{0, "ahPremiumRate", 0, ColumnSortType::ASC},
                      {0, "", 0, ColumnSortType::NONE},
                      {0, "ahPremiumRate", 1, ColumnSortType::DESC},
                      {3, "hkChangeRate", 1, ColumnSortType::DESC},
                      {6, "cnChangeRate", 1, ColumnSortType::DESC}};
  int n = 1;
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.column);
    p->tapHeader(t.column);
    hits(++n);
    EXPECT_EQ(sent(lastBody()), sortOf(t.field, t.type));
    settle();
    EXPECT_EQ(p->headerSort(t.column), t.shown);
  }
  EXPECT_EQ(p->headerSort(0), ColumnSortType::NONE);
  // Columns that do not sort send nothing.
  p->tapHeader(1);
  p->tapHeader(5);
  qorvi::test::drainEvents();
  EXPECT_EQ(int(sim->requests(kPath).size()), n);

  // Pull-down returns to the premium, descending.
  async::spawn(p->refresh());
  hits(++n);
  EXPECT_EQ(sent(lastBody()), sortOf("ahPremiumRate", 1));
  settle();
  EXPECT_EQ(p->headerSort(0), ColumnSortType::DESC);
  EXPECT_EQ(p->headerSort(6), ColumnSortType::NONE);
}

TEST_F(AHPageTest, CellsShowSignedRatesInTheirColoursAndPagingStopsAtTheLastPage) {
  Json answer = pageOf(2, true);
  answer["list"][0] = premiumRow("00939.HK", 12.34, -2.5, 0.0);
  answer["list"][1]["hkName"] = nullptr;
  sim->enqueue(kPath, HttpReply::quote(answer));
  AHPage* p = open();
  settle();
  ASSERT_EQ(p->shownRows(), 2);
  const theme::CustomColor& c = theme::AppTheme::instance().color();
  struct Expect {
    int column;
    const char* text;
    QColor color;
  };
  const Expect cells[] = {{0, "+12.34%", c.raise}, {3, "-2.50%", c.fall}, {6, "0.00%", c.flat},
                          {2, "10.500", c.raise},  {5, "12.34", c.fall}};
  for (const Expect& e : cells) {
    SCOPED_TRACE(e.column);
    const table::ValueTableCell* cell = valueAt(e.column, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(), QString::fromUtf8(e.text));
    EXPECT_EQ(cell->color(c), e.color);
  }

  // The last page: pulling up asks nothing and says so.
  async::spawn(p->loadMore());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->refresher()->loadStatus() == ui::LoadStatus::noMore; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->requests(kPath).size(), 1);
}

TEST_F(AHPageTest, WithoutRealTimeQuotesOnlyTheFirstPageAndTheNoticeShow) {
  setRealTime(false);
  sim->enqueue(kPath, HttpReply::quote(pageOf(25, false)));
  AHPage* p = open();
  settle();
  EXPECT_FALSE(p->loadMoreEnabled());
  EXPECT_EQ(p->shownRows(), 20);
  ASSERT_TRUE(p->table()->options().footerBuilder);
  std::unique_ptr<QWidget> notice(p->table()->options().footerBuilder());
  EXPECT_EQ(notice->objectName(), QStringLiteral("ahBmpNotice"));
  // Real-time quotes come: the footer loads again and the notice goes.
  setRealTime(true);
  qorvi::test::drainEvents();
  EXPECT_TRUE(p->loadMoreEnabled());
  EXPECT_FALSE(p->table()->options().footerBuilder);
  EXPECT_EQ(p->shownRows(), 25);
}

TEST_F(AHPageTest, FailedAndLateAnswersLoseNoRowsAndSkipNoPage) {
  AHPage* p = open();
  settle();
  const std::vector<quote::MarketPremiumBean> first = p->model().rows();
  ASSERT_EQ(first.size(), 20u);

  // A failed sort keeps the rows and the arrow.
  sim->enqueue(kPath, HttpReply::gateway(502));
  p->tapHeader(3);
  hits(2);
  settle();
  EXPECT_EQ(p->model().rows(), first);
  EXPECT_EQ(p->headerSort(0), ColumnSortType::DESC);
  EXPECT_EQ(p->headerSort(3), ColumnSortType::NONE);

  // A failed page is asked for again.
  sim->enqueue(kPath, HttpReply::gateway(502));
  async::spawn(p->loadMore());
  hits(3);
  settle();
  EXPECT_EQ(p->refresher()->loadStatus(), ui::LoadStatus::failed);
  EXPECT_EQ(body(2)["pageNum"], 2);
  async::spawn(p->loadMore());
  hits(4);
  EXPECT_EQ(body(3)["pageNum"], 2);
  settle();
  EXPECT_EQ(p->model().rows().size(), 40u);  // two pages of the book's pairs

  // A page still out when a new sort starts is dropped, not appended.
  async::spawn(p->refresh());
  hits(5);
  settle();
  sim->enqueue(kPath, HttpReply::quote(pageOf(20, false, 99.0)).after(600));
  async::spawn(p->loadMore());
  hits(6);
  p->tapHeader(6);
  hits(7);
  settle();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return p->model().sortField() == u"cnChangeRate"; }));
  QTest::qWait(800);
  EXPECT_EQ(p->model().rows().size(), 20u);
  for (const auto& row : p->model().rows()) EXPECT_NE(row.hkSymbol, QStringLiteral("99999.HK"));
  EXPECT_EQ(p->model().pageNum(), 1);
}

}  // namespace
}  // namespace qorvi::module::main2::market
