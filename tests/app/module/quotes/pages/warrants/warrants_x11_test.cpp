// The warrant centre in the real main window under Xvfb, signed in against
// the simulated broker over TLS, driven by real clicks through xdotool:
// 筛选 → 牛证 → 确定 loads the bull contracts once, and the header of a
// column cycles ascending, descending, then back to change rate.
#include "app/core/controller/app_controller.h"
#include "app/module/quotes/pages/warrants/warrants.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/table/grid_view.h"
#include "async/spawn.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace qorvi;
using module::quotes::warrants::WarrantsPageContent;
using test::MainWindowApp;
using test::waitUntil;

const QString kList = QStringLiteral("/v3/warrant/list");

class WarrantsX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (started) started = MainWindowApp::signIn();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static int lists() { return static_cast<int>(MainWindowApp::sim().requests(kList).size()); }
  static Json lastList() { return MainWindowApp::sim().requests(kList).last().json().value_or(Json()); }

  static void clickOn(const QWidget* widget, QPoint local) { ASSERT_TRUE(test::clickWidget(widget, local)); }

  static inline bool started = false;
};

// Pages of warrants as the list answers them.
sim::HttpReply warrantPage() {
  Json list = Json::array();
  for (int i = 0; i < 30; ++i) {
    list.push_back(Json{{"symbol", QStringLiteral("6%1.hk").arg(i, 4, 10, QChar(u'0')).toStdString()},
                        {"name", "腾讯摩通六乙购A"}, {"changeRate", 3.0 - i * 0.2}, {"price", 0.2 + i * 0.01},
                        {"change", 0.01}, {"volume", 120000}, {"amount", 24000.0}, {"status", "N"}});
  }
  return sim::HttpReply::quote(Json{{"list", list}, {"hasNextPage", true}, {"total", 600}});
}

TEST_F(WarrantsX11Test, FilterToBullContractsThenCycleAHeader) {
  for (int i = 0; i < 6; ++i) MainWindowApp::sim().enqueue(kList, warrantPage());
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/quotes/warrants-center")));
  WarrantsPageContent* content = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    content = MainWindowApp::view().findChild<WarrantsPageContent*>();
    return content && content->isVisible() && content->table() && !content->table()->options().data.empty();
  }, 30000));
  const int first = lists();
  EXPECT_GE(first, 1);

  // The page slides in: click once it stands still.
  QPoint was = content->filterBar()->mapToGlobal(QPoint());
  ASSERT_TRUE(waitUntil([&] {
    QTest::qWait(150);
    const QPoint now = content->filterBar()->mapToGlobal(QPoint());
    return std::exchange(was, now) == now;
  }));
  // 筛选
  clickOn(content->filterBar(), content->filterBar()->filterRect().center());
  ASSERT_TRUE(waitUntil([&] { return content->moreFilter() != nullptr && content->moreFilter()->isVisible(); }));
  // 牛证
  ui::ButtonGroup* types = content->moreFilter()->group(QStringLiteral("types"));
  ASSERT_TRUE(types);
  // Where it is and how large: a chip group's row outside its height takes no click.
  QRect panelWas(types->mapToGlobal(QPoint()), types->size());
  ASSERT_TRUE(waitUntil([&] {
    QTest::qWait(150);
    const QRect now(types->mapToGlobal(QPoint()), types->size());
    return std::exchange(panelWas, now) == now;
  }));
  // The panel scrolls: bring the chip into view first.
  const QPoint bull = types->labelRect(3).center().toPoint();
  for (QWidget* w = types->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget()) {
      const QPoint inArea = types->mapTo(area->widget(), bull);
      area->ensureVisible(inArea.x(), inArea.y(), 20, 40);
      break;
    }
  }
  QTest::qWait(100);
  clickOn(types, bull);
  ASSERT_TRUE(waitUntil([&] { return content->moreFilter()->workingCopy().types == QStringList{"BU"}; }))
      << content->moreFilter()->workingCopy().types.join(u',').toStdString() << " at "
      << types->labelRect(3).center().x() << "," << types->labelRect(3).center().y() << " of " << types->width() << "x"
      << types->height();
  EXPECT_EQ(lists(), first);
  // 确定
  auto* confirm = content->moreFilter()->findChild<ui::QORVButton*>(QStringLiteral("confirm"));
  ASSERT_TRUE(confirm);
  clickOn(confirm, confirm->rect().center());
  ASSERT_TRUE(waitUntil([&] { return lists() == first + 1; }));
  EXPECT_EQ(lastList()["types"], Json::array({"BU"}));
  EXPECT_EQ(lastList()["pageNum"], 1);
  ASSERT_TRUE(waitUntil([&] { return content->table() && content->table()->options().columns.size() == 19u; }));
  EXPECT_EQ(content->moreFilter(), nullptr);
  EXPECT_EQ(content->table()->view()->verticalOffset(), 0);
  QTest::qWait(200);
  EXPECT_EQ(lists(), first + 1);

  // The price header three times: ascending, descending, back to change rate descending.
  const std::pair<const char*, int> expected[] = {{"price", 0}, {"price", 1}, {"changeRate", 1}};
  for (int tap = 0; tap < 3; ++tap) {
    // Each tap steps from the order the table shows, so wait for the last answer to show.
    const auto shown = [&] {
      const auto& o = content->table()->options();
      return std::make_pair(o.sortColumn, o.sortOrder);
    };
    const auto before = shown();
    table::GridView* view = content->table()->view();
    clickOn(view->viewport(), view->headerCellRect(1).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return lists() == first + 2 + tap; })) << tap;
    EXPECT_EQ(lastList()["sortField"], expected[tap].first) << tap;
    EXPECT_EQ(lastList()["sortType"], expected[tap].second) << tap;
    ASSERT_TRUE(waitUntil([&] { return shown() != before && shown().first == (tap < 2 ? 1 : 2); })) << tap;
  }
}

}  // namespace
