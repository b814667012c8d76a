// A user on the statements page in a real 650 × 500 window under Xvfb,
// driving it with xdotool: the type panel, the date-range sheet's quick
// choice, and a statement row, each reaching the simulated broker (or the
// viewer) as chosen.
#include "record_pages_fixture.h"
#include "app/config/settings.h"
#include "app/module/_main/pages/trade/account_mystatement_page.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/date_picker/date_picker.h"
#include "app/widgets/group_list/group_table_view.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "support/x11_tools.h"

#include <QTest>

namespace qorvi::module::main2::trade {
namespace {

using RecordPagesX11 = RecordPages;

bool click(const QWidget* widget, QPointF local) { return qorvi::test::clickWidget(widget, local.toPoint()); }

TEST_F(RecordPagesX11, TheTypePanelTheDateSheetAndARowAsAUserDrivesThem) {
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  std::vector<QUrl> opened;
  navigator::Navigator nav;
  AccountMystatementContainer* screen = nullptr;
  (void)nav.push(navigator::Route::page({QStringLiteral("/")}, [&](QWidget* parent, const auto&) {
    screen = new AccountMystatementContainer({.openPdf = [&](const QUrl& url, const QString&) { opened.push_back(url); }},
                                             parent);
    return screen;
  }, navigator::TransitionType::none));
  nav.resize(650, 500);
  nav.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return screen && screen->isVisible(); }, 5000));
  AccountMystatementPage& page = *screen->page();
  settle(page, sim::kStatementPath, 1);

  // The type item, "日结单", "确定".
  ASSERT_TRUE(click(page.strip(), page.strip()->itemRect(0).center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.typePanel() && page.typePanel()->isVisible(); }, 3000));
  ui::ButtonGroup* chips = page.typePanel()->group();
  ASSERT_TRUE(click(chips, chips->labelRect(1).center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.typePanel()->type() == StatementFilterStatus::day; }, 3000));
  ASSERT_TRUE(click(page.typePanel()->confirmButton(), page.typePanel()->confirmButton()->rect().center()));
  settle(page, sim::kStatementPath, 2);
  EXPECT_EQ(lastBody(sim::kStatementPath)["stmtType"], "daily");
  EXPECT_EQ(page.filterTitles()[0], QStringLiteral("日结单"));

  // The date item opens the sheet; "近1周" and "确定" load the last week.
  ASSERT_TRUE(click(page.strip(), page.strip()->itemRect(1).center()));
  ui::DatePicker* sheet = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    sheet = nav.findChild<ui::DatePicker*>();
    return sheet && sheet->isVisible() && sheet->mapTo(&nav, QPoint(0, 0)).y() + sheet->height() <= nav.height() + 1;
  }, 5000));
  QTest::qWait(400);  // the sheet has slid in
  ASSERT_TRUE(click(sheet->quickChoices(), sheet->quickChoices()->labelRect(1).center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sheet->status() == ui::TimeSpanStatus::oneWeek; }, 3000));
  ASSERT_TRUE(click(sheet, sheet->confirmRect().center()));
  settle(page, sim::kStatementPath, 3);
  const QString weekAgo = clock::defaultClock().todayIn(clock::kHongKong).addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(lastBody(sim::kStatementPath)["startDate"], weekAgo.toStdString());
  EXPECT_EQ(page.filterTitles()[1], QStringLiteral("近1周"));
  EXPECT_TRUE(page.isItemHighlighted(1));

  // A row opens its PDF on the API base.
  ui::GroupTableView& list = *page.list();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !list.inputs().isEmpty && list.itemCount() > 1; }, 3000));
  const QRect row = list.itemRect(1);
  ASSERT_TRUE(click(list.viewport(), row.center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !opened.empty(); }, 3000));
  EXPECT_TRUE(opened[0].toString().startsWith(config::Settings::baseUrl() + QStringLiteral("/statement/pdf/80000001/")));
}

}  // namespace
}  // namespace qorvi::module::main2::trade
