#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/big_table/big_table_parts_p.h"
#include "app/widgets/table/grid_view.h"
#include "table_fixture.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"
#include "async/completer.h"

#include <QImage>
#include <QLabel>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::big_table {
namespace {

using table::test::TableFixture;
using std::chrono::milliseconds;

std::vector<TableColumn> columns(bool sortable = true) {
  TableColumn name{QStringLiteral("name"), QStringLiteral("名称"), 120};
  name.fixed = true;
  TableColumn price{QStringLiteral("price"), QStringLiteral("价格"), 200};
  price.sortable = sortable;
  TableColumn volume{QStringLiteral("volume"), QStringLiteral("成交量"), 200};
  volume.sortable = sortable;
  TableColumn plain{QStringLiteral("note"), QStringLiteral("备注"), 200};
  return {name, price, volume, plain};
}

std::vector<QVariantMap> rows(int n) {
  std::vector<QVariantMap> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(QVariantMap{{QStringLiteral("name"), QStringLiteral("S%1").arg(i)}, {QStringLiteral("price"), 10.0 + i}});
  }
  return out;
}

class BigTableTest : public testing::Test {
protected:
  TableFixture f;
  TableController controller;
  BigTable2* table = nullptr;
  std::vector<std::pair<int, core::Order>> sorts;

  BigTable2::Options options(int n) {
    BigTable2::Options o;
    o.data = rows(n);
    o.columns = columns();
    o.rowHeight = 40;
    o.rowBottomLine = true;
    o.zebra = true;
    o.controller = &controller;
    o.onSort = [this](int c, core::Order order) {
      sorts.emplace_back(c, order);
      // The owner rebuilds with the new state.
      auto next = table->options();
      next.sortColumn = c;
      next.sortOrder = order;
      table->setOptions(next);
    };
    return o;
  }
  void make(BigTable2::Options o) {
    table = new BigTable2(std::move(o), &f.window);
    table->resize(500, 400);
    f.showWindow({500, 400});
  }
  QWidget* vp() { return table->view()->viewport(); }
  QImage shot() { return vp()->grab().toImage(); }
};

TEST_F(BigTableTest, HeaderClicksCycleTheOrderOfTheSortedColumn) {
  make(options(5));
  const QPoint price(120 + 100, 16);
  QTest::mouseClick(vp(), Qt::LeftButton, {}, price);
  QTest::mouseClick(vp(), Qt::LeftButton, {}, price);
  QTest::mouseClick(vp(), Qt::LeftButton, {}, price);
  QTest::mouseClick(vp(), Qt::LeftButton, {}, price);
  using O = core::Order;
  EXPECT_EQ(sorts, (std::vector<std::pair<int, O>>{{1, O::ASC}, {1, O::DESC}, {1, O::NONE}, {1, O::ASC}}));
  QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(120 + 300, 16));
  EXPECT_EQ(sorts.back(), std::make_pair(2, O::ASC));
  sorts.clear();
  auto o = options(5);
  o.columns = columns(false);
  table->setOptions(o);
  QTest::mouseClick(vp(), Qt::LeftButton, {}, price);
  EXPECT_TRUE(sorts.empty());
}

TEST_F(BigTableTest, AnExpandedRowShowsItsWidgetUnderItAndLosesItsBottomLine) {
  auto o = options(8);
  o.expandedRowBuilder = [](const QVariantMap&, int) {
    auto* w = new QLabel(QStringLiteral("detail"));
    w->setFixedHeight(60);
    return w;
  };
  make(o);
  const auto& s = theme::AppTheme::of(table).styles().bigTable;
  controller.setExpandRow(4, true);
  ASSERT_NE(table->expandedWidget(), nullptr);
  const QRectF row4 = table->view()->rowRect(4);
  EXPECT_EQ(table->expandedWidget()->geometry().top(), static_cast<int>(std::round(row4.bottom() + 0.5)));
  EXPECT_TRUE(table->expandedWidget()->isVisible());
  // Row 3 keeps its bottom line, row 4 has none.
  EXPECT_TRUE(table->view()->spec().separatorUnder(3));
  EXPECT_FALSE(table->view()->spec().separatorUnder(4));
  EXPECT_EQ(table->view()->rowRect(5).top(), row4.bottom() + s.bottomLine + 60);
  controller.setExpandRow(4, false);
  EXPECT_EQ(table->expandedWidget(), nullptr);
}

TEST_F(BigTableTest, EmptyDataShowsTheEmptyViewOrTheSpinnerAndNoFooter) {
  auto o = options(0);
  o.onLoadMore = []() -> QCoro::Task<std::optional<bool>> { co_return true; };
  make(o);
  ASSERT_NE(table->emptyView(), nullptr);
  EXPECT_EQ(table->emptyView()->objectName(), QStringLiteral("bigTableEmpty"));
  EXPECT_TRUE(table->emptyView()->isVisible());
  EXPECT_FALSE(table->loadFooter()->isVisible());
  o.loading = true;
  table->setOptions(o);
  EXPECT_EQ(table->emptyView()->objectName(), QStringLiteral("bigTableLoading"));
  o.data = rows(3);
  table->setOptions(o);
  EXPECT_EQ(table->emptyView(), nullptr);
  EXPECT_TRUE(table->loadFooter()->isVisible());
}

TEST_F(BigTableTest, LoadResultsDriveTheFooterAndAPullDuringALoadFallsBackToIdle) {
  async::Completer<std::optional<bool>> pending;
  int refreshes = 0;
  auto o = options(3);
  o.onLoadMore = [&]() -> QCoro::Task<std::optional<bool>> { co_return co_await pending.future(); };
  o.onRefresh = [&]() -> QCoro::Task<void> {
    ++refreshes;
    co_return;
  };
  make(o);
  EXPECT_EQ(table->loadFooter()->text(), QStringLiteral("点击加载更多"));
  table->requestLoadMore();
  EXPECT_TRUE(table->isBusy());
  EXPECT_EQ(table->loadFooter()->text(), QStringLiteral("正在加载"));
  // Pull the body down past the header's height and release.
  QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(300, 60));
  QMouseEvent move(QEvent::MouseMove, QPointF(300, 110), vp()->mapToGlobal(QPointF(300, 110)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp(), &move);
  QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(300, 110));
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(table->pullHeader()->status(), ui::RefreshStatus::idle);
  EXPECT_EQ(table->view()->verticalOffset(), 0);
  pending.complete(false);
  EXPECT_FALSE(table->isBusy());
  EXPECT_EQ(table->loadFooter()->text(), QStringLiteral("没有更多了"));
  controller.setLoadable();
  EXPECT_EQ(table->loadFooter()->text(), QStringLiteral("点击加载更多"));
  // Now the pull refreshes.
  QTest::mousePress(vp(), Qt::LeftButton, {}, QPoint(300, 60));
  QCoreApplication::sendEvent(vp(), &move);
  EXPECT_EQ(table->pullHeader()->status(), ui::RefreshStatus::canRefresh);
  QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(300, 110));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->pullHeader()->status(), ui::RefreshStatus::completed);
  f.time.advance(milliseconds(600));
  EXPECT_EQ(table->pullHeader()->status(), ui::RefreshStatus::idle);
  EXPECT_EQ(table->view()->verticalOffset(), 0);
}

TEST_F(BigTableTest, ATouchpadScrollPastTheTopPullsAndAMouseWheelNeverDoes) {
  int refreshes = 0;
  auto o = options(30);
  o.onRefresh = [&]() -> QCoro::Task<void> {
    ++refreshes;
    co_return;
  };
  make(o);
  const auto scroll = [&](Qt::ScrollPhase phase, int dy) {
    QWheelEvent e(QPointF(300, 80), vp()->mapToGlobal(QPointF(300, 80)), QPoint(0, dy), QPoint(0, dy * 8),
                  Qt::NoButton, Qt::NoModifier, phase, false);
    QCoreApplication::sendEvent(vp(), &e);
  };
  // Not far enough: springs back without a refresh.
  scroll(Qt::ScrollBegin, 0);
  scroll(Qt::ScrollUpdate, 25);
  EXPECT_EQ(table->view()->verticalOffset(), -25);
  EXPECT_EQ(table->pullHeader()->status(), ui::RefreshStatus::idle);
  scroll(Qt::ScrollEnd, 0);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(table->view()->verticalOffset(), 0);

  // Past 40 px, then released: refreshes.
  scroll(Qt::ScrollBegin, 0);
  scroll(Qt::ScrollUpdate, 30);
  scroll(Qt::ScrollUpdate, 20);
  EXPECT_EQ(table->pullHeader()->status(), ui::RefreshStatus::canRefresh);
  scroll(Qt::ScrollEnd, 0);
  EXPECT_EQ(refreshes, 1);
  f.time.advance(milliseconds(600));
  EXPECT_EQ(table->view()->verticalOffset(), 0);

  // A mouse wheel at the top and a touchpad scroll that starts lower move the
  // rows and pull nothing.
  QWheelEvent notch(QPointF(300, 80), vp()->mapToGlobal(QPointF(300, 80)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(vp(), &notch);
  EXPECT_EQ(table->view()->verticalOffset(), 0);
  table->view()->setVerticalOffset(200);
  scroll(Qt::ScrollBegin, 0);
  scroll(Qt::ScrollUpdate, 50);
  EXPECT_EQ(table->view()->verticalOffset(), 150);
  scroll(Qt::ScrollEnd, 0);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(table->pullHeader()->isHidden());
}

TEST_F(BigTableTest, FailuresShowTheFailedTexts) {
  auto o = options(3);
  o.onLoadMore = []() -> QCoro::Task<std::optional<bool>> {
    throw std::runtime_error("down");
    co_return true;
  };
  o.onRefresh = []() -> QCoro::Task<void> {
    throw std::runtime_error("down");
    co_return;
  };
  make(o);
  table->requestLoadMore();
  EXPECT_EQ(table->loadFooter()->text(), QStringLiteral("加载失败"));
  table->requestRefresh();
  EXPECT_EQ(table->pullHeader()->text(), QStringLiteral("刷新失败"));
}

TEST_F(BigTableTest, AnimateToScrollsToTheTopLinearlyIn300Ms) {
  make(options(100));
  table->view()->setVerticalOffset(1000);
  controller.animateTo();
  int frames = 0;
  const qint64 start = f.time.monotonicMs();
  while (f.time.monotonicMs() - start < 150) {
    f.runFrames(1);
    ++frames;
  }
  const qint64 at = f.time.monotonicMs() - start;
  EXPECT_NEAR(table->view()->verticalOffset(), 1000.0 * (1 - at / 300.0), 2);
  EXPECT_NEAR(table->view()->verticalOffset(), 500, 60);  // about halfway
  f.time.advance(milliseconds(300 - at));
  f.runFrames(1);
  EXPECT_EQ(table->view()->verticalOffset(), 0);
  EXPECT_GT(frames, 1);
  TableController detached;
  detached.animateTo();  // nothing attached: nothing happens
  EXPECT_FALSE(detached.isAttached());
}

TEST(BigTablePixels, DarkBodyTextIsPrimaryTextAndEvenRowsTheZebraGrey) {
  auto appTheme = table::test::makeTheme(true);
  const theme::CustomColor& c = appTheme->color();
  TableFixture f;
  BigTable2::Options o;
  TableColumn name{QStringLiteral("name"), QStringLiteral("名称"), 300};
  o.columns = {name};
  o.data = {QVariantMap{{QStringLiteral("name"), QStringLiteral("HHHHLLLL")}}, QVariantMap{}};
  o.rowHeight = 40;
  o.zebra = true;
  auto* table = new BigTable2(o, &f.window);
  table->resize(300, 200);
  f.showWindow({300, 200});
  const QImage img = table->view()->viewport()->grab().toImage();
  const QRectF row0 = table->view()->rowRect(0);
  EXPECT_EQ(img.pixelColor(295, static_cast<int>(row0.center().y())), c.extra12);
  // The brightest pixel of the text run is (nearly, antialiased) primaryText,
  // not the light theme's 0xFF181818 that would vanish here.
  QColor brightest = c.contentBackground;
  for (int y = static_cast<int>(row0.top()); y < row0.bottom(); ++y) {
    for (int x = 0; x < 150; ++x) {
      const QColor px = img.pixelColor(x, y);
      if (px.lightness() > brightest.lightness()) brightest = px;
    }
  }
  EXPECT_GT(brightest.lightness(), 180);
  EXPECT_EQ(detail::bodyCell(name, o.data[0], appTheme->styles().bigTable).color, c.primaryText);
  const QRectF row1 = table->view()->rowRect(1);
  EXPECT_EQ(img.pixelColor(295, static_cast<int>(row1.center().y())), c.contentBackground);
  // An absent value shows "--".
  EXPECT_EQ(detail::bodyCell(name, QVariantMap{}, appTheme->styles().bigTable).text, QStringLiteral("--"));
}

}  // namespace
}  // namespace qorvi::big_table
