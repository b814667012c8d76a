#include "app/widgets/table/qorv_table.h"
#include "app/widgets/table/table_controller.h"
#include "table_fixture.h"

#include "app_theme/custom_color.h"

#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

using test::TableFixture;
using test::wheel;
using std::chrono::milliseconds;

TableColumnConfig column(qreal width, bool flex = false) {
  TableColumnConfig c;
  c.width = width;
  c.isFlex = flex;
  c.cellBuilder = [](int) { return GridCell(); };
  c.headerBuilder = [] { return GridCell(); };
  return c;
}

QorvTableConfig::Options baseOptions(int rows, std::vector<TableColumnConfig> columns) {
  QorvTableConfig::Options o;
  o.columns = std::move(columns);
  o.rowCount = rows;
  o.hoverColor = QColor(0xFFFFEE00);
  o.selectColor = QColor(0xFF00CC66);
  o.borderColor = QColor(0xFF884422);
  o.zebraColors = {QColor(0xFFFFFFFF), QColor(0xFFEEEEEE), QColor(0xFFDDDDDD)};
  o.headerHeight = 28;
  o.rowHeight = 28;
  return o;
}

TEST(TableGeometry, WidthFromColumnsDividersAndBorders) {
  const QorvTableConfig plain(baseOptions(3, {column(100), column(80), column(60)}));
  EXPECT_EQ(plain.tableWidth, 243);
  auto fixed = baseOptions(3, {column(100), column(80), column(60)});
  fixed.fixedWidth = 480;
  EXPECT_EQ(QorvTableConfig(fixed).tableWidth, 480);
  auto more = plain.columns;
  more.push_back(column(50));
  EXPECT_EQ(plain.copyWith(more, 3).tableWidth, 243 + 51);
  struct Case {
    bool left, right;
    qreal width;
  };
  for (const Case c : {Case{false, false, 242}, Case{true, false, 243}, Case{true, true, 244}}) {
    auto o = baseOptions(3, {column(100), column(80), column(60)});
    o.needBorderLeft = c.left;
    o.needBorderRight = c.right;
    EXPECT_EQ(QorvTableConfig(o).tableWidth, c.width) << c.left << c.right;
  }
}

TEST(TableGeometry, CopyWithKeepsOrReplacesTheRowWrapper) {
  int calls = 0;
  auto o = baseOptions(3, {column(100)});
  o.tableRowContainer = [&](int, bool) { ++calls; };
  const QorvTableConfig config(o);
  config.copyWith(config.columns, 5).tableRowContainer(0, true);
  EXPECT_EQ(calls, 1);
  int other = 0;
  config.copyWith(config.columns, 5, [&](int, bool) { ++other; }).tableRowContainer(0, true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, 1);
}

TEST(TableGeometry, FlexColumnsShareByTheIntegerPartOfTheirWidthInTheFixedLayout) {
  TableFixture f;
  auto o = baseOptions(3, {column(100), column(2.7, true), column(1.0, true)});
  o.fixedWidth = 400;
  o.needBorderRight = false;
  auto* table = new QorvTable(QorvTableConfig(o), nullptr, &f.window);
  table->resize(400, 200);
  f.showWindow({400, 200});
  // 400 - 100 - 2 dividers = 298 free: 2 : 1.
  EXPECT_NEAR(table->view()->cellRect(0, 1).width(), 298.0 * 2 / 3, 0.01);
  EXPECT_NEAR(table->view()->cellRect(0, 2).width(), 298.0 / 3, 0.01);
}

class CountingController final : public TableController {
public:
  int loads = 0;
  std::vector<int> nexts, previouses;
  void loadMore() override { ++loads; }
  void nextRow(QWidget* context, int index) override {
    nexts.push_back(index);
    TableController::nextRow(context, index);
  }
  void previousRow(QWidget* context, int index) override {
    previouses.push_back(index);
    TableController::previousRow(context, index);
  }
};

// Records the keys that reach it.
class KeySink final : public QWidget {
public:
  std::vector<int> keys;

protected:
  void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

class PixelTable : public testing::TestWithParam<bool> {};

TEST_P(PixelTable, ZebraLinesHoverSelectionPinnedColumnsAndCellColoursInBothThemes) {
  auto appTheme = test::makeTheme(GetParam());
  const theme::CustomColor& c = appTheme->color();
  CountingController controller;
  TableFixture f;
  std::vector<TableColumnConfig> columns;
  for (int i = 0; i < 15; ++i) columns.push_back(column(80));
  columns[4].cellColors = std::vector<QColor>{c.raise, c.fall};
  auto o = baseOptions(30, std::move(columns));
  o.zebraColors = {c.contentBackground, c.background, c.panelBackground};
  o.hoverColor = c.hoverBackground;
  o.selectColor = c.primary;
  o.borderColor = c.primaryDivider;
  o.pinColumnCount = 2;
  o.needBorderLeft = true;
  o.needBorderRight = true;
  auto* table = new QorvTable(QorvTableConfig(o), &controller, &f.window);
  table->resize(600, 319);
  f.showWindow({600, 319});
  auto shot = [&] { return table->view()->viewport()->grab().toImage(); };
  auto rowY = [](int row) { return 28 + 1 + row * 29 + 14; };

  QImage img = shot();
  EXPECT_EQ(img.pixelColor(300, 14), o.zebraColors.back());  // the header
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(img.pixelColor(200, rowY(row)), o.zebraColors[static_cast<std::size_t>(row) % 3]) << row;
  }
  for (int k = 0; k < 5; ++k) EXPECT_EQ(img.pixelColor(200, 28 + 29 * k), o.borderColor) << k;
  EXPECT_EQ(img.pixelColor(0, rowY(0)), o.borderColor);  // the left border
  // Column 4 (325..404) cycles its own colours.
  EXPECT_EQ(img.pixelColor(360, rowY(0)), c.raise);
  EXPECT_EQ(img.pixelColor(360, rowY(1)), c.fall);
  EXPECT_EQ(img.pixelColor(360, rowY(2)), c.raise);

  QTest::mouseMove(table->view()->viewport(), QPoint(210, rowY(3)));
  QTest::mouseMove(table->view()->viewport(), QPoint(200, rowY(2)));
  EXPECT_EQ(shot().pixelColor(200, rowY(2)), c.hoverBackground);
  controller.updateSelectIndex(2);
  img = shot();
  EXPECT_EQ(img.pixelColor(200, rowY(2)), c.primary);
  EXPECT_EQ(img.pixelColor(360, rowY(2)), c.primary);  // selection covers cell colours too
  EXPECT_EQ(img.pixelColor(300, 14), o.zebraColors.back());  // the header never takes it

  table->view()->setHorizontalOffset(150);
  img = shot();
  // Pinned columns (1..80, 82..161) keep their opaque row colour; column 4 moved to 175..254.
  EXPECT_EQ(img.pixelColor(40, rowY(0)), c.contentBackground);
  EXPECT_EQ(img.pixelColor(120, rowY(1)), c.background);
  EXPECT_EQ(img.pixelColor(200, rowY(0)), c.raise);
  EXPECT_EQ(img.pixelColor(360, rowY(0)), c.contentBackground);
}

INSTANTIATE_TEST_SUITE_P(Themes, PixelTable, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });

TEST(TablePixels, EmptyZebraColoursPaintRowsRed) {
  TableFixture f;
  auto o = baseOptions(3, {column(100)});
  o.zebraColors.clear();
  auto* table = new QorvTable(QorvTableConfig(o), nullptr, &f.window);
  table->resize(200, 200);
  f.showWindow({200, 200});
  EXPECT_EQ(table->view()->viewport()->grab().toImage().pixelColor(50, 40), QColor(0xFFF44336));
}

class KeyTable : public testing::Test {
protected:
  CountingController controller;
  TableFixture f;
  KeySink* sink = new KeySink;
  QorvTable* table = nullptr;

  void make(bool hotKeys, int rows = 20) {
    auto o = baseOptions(rows, {column(100), column(100)});
    o.isSupportHotKey = hotKeys;
    sink->setParent(&f.window);
    table = new QorvTable(QorvTableConfig(o), &controller, sink);
    sink->resize(300, 174);  // header and line 29, five rows of 29
    table->resize(300, 174);
    f.showWindow({300, 174});
  }
  void focusBody() { QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, QPoint(50, 40)); }
  void key(int k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : table->view(), Qt::Key(k)); }
};

TEST_F(KeyTable, DownAndUpMoveTheSelectionWithinTheRowsAndScrollItIntoView) {
  make(true);
  focusBody();
  ASSERT_TRUE(table->view()->hasFocus());
  key(Qt::Key_Up);  // nothing selected: Up does nothing
  EXPECT_TRUE(controller.previouses.empty());
  key(Qt::Key_Down);
  EXPECT_EQ(controller.nexts, std::vector<int>{0});
  for (int i = 0; i < 5; ++i) key(Qt::Key_Down);
  EXPECT_EQ(controller.selectIndex(), 5);
  EXPECT_EQ(table->view()->verticalOffset(), 6 * 29 - 145);  // row 5 at the bottom edge
  EXPECT_TRUE(sink->keys.empty());

  table->view()->setVerticalOffset(290);  // row 10 at the top
  controller.updateSelectIndex(10);
  key(Qt::Key_Up);
  EXPECT_EQ(controller.selectIndex(), 9);
  EXPECT_EQ(table->view()->verticalOffset(), 261);  // row 9 at the top edge

  controller.updateSelectIndex(19);
  const auto calls = controller.nexts.size();
  key(Qt::Key_Down);  // last row: nothing, no wrap
  EXPECT_EQ(controller.nexts.size(), calls);
  controller.updateSelectIndex(0);
  key(Qt::Key_Up);
  EXPECT_EQ(controller.selectIndex(), 0);
  key(Qt::Key_Left);  // not the table's
  EXPECT_EQ(sink->keys, std::vector<int>{Qt::Key_Left});
}

TEST_F(KeyTable, KeysTravelOnWhenTheFlagIsOffOrTheBodyHasNoFocus) {
  make(false);
  focusBody();
  key(Qt::Key_Down);
  EXPECT_TRUE(controller.nexts.empty());
  EXPECT_EQ(sink->keys, std::vector<int>{Qt::Key_Down});
  sink->keys.clear();
  table->setConfig(QorvTableConfig([&] {
    auto o = baseOptions(20, {column(100), column(100)});
    o.isSupportHotKey = true;
    return o;
  }()));
  table->view()->clearFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(table->view(), &down);
  EXPECT_TRUE(controller.nexts.empty());
  EXPECT_EQ(sink->keys, std::vector<int>{Qt::Key_Down});
}

TEST_F(KeyTable, TheSelectedRowStaysSelectedAcrossScrollingAndBeyondTheView) {
  make(true);
  const QColor select(0xFF00CC66);
  auto at = [&](int row) {
    const QRectF r = table->view()->rowRect(row);
    return table->view()->viewport()->grab().toImage().pixelColor(250, static_cast<int>(r.center().y()));
  };
  controller.updateSelectIndex(3);
  EXPECT_EQ(at(3), select);
  table->view()->setVerticalOffset(400);
  f.runFrames(1);
  table->view()->setVerticalOffset(0);
  f.runFrames(1);
  EXPECT_EQ(at(3), select);
  // Down onto a row not yet in view: painted selected as soon as it shows.
  controller.updateSelectIndex(4);
  focusBody();
  controller.updateSelectIndex(4);
  key(Qt::Key_Down);
  EXPECT_EQ(controller.selectIndex(), 5);
  EXPECT_EQ(at(5), select);
  EXPECT_NE(at(4), select);
}

TEST_F(KeyTable, RowsInViewAreBoundAndTheHeaderNever) {
  make(true);
  EXPECT_EQ(controller.boundCount(), 5);
  EXPECT_NE(controller.getTableRowSelect(4), nullptr);
  EXPECT_EQ(controller.getTableRowSelect(5), nullptr);
  table->view()->setVerticalOffset(29 * 10);
  f.runFrames(1);
  EXPECT_EQ(controller.getTableRowSelect(4), nullptr);
  EXPECT_NE(controller.getTableRowSelect(10), nullptr);
  controller.updateRowByIndex(10);
  EXPECT_TRUE(f.frames().isRunning());
}

TEST_F(KeyTable, ScrollingNearTheEndAsksForMoreOncePerHalfSecond) {
  make(true);
  QWidget* vp = table->view()->viewport();
  const int max = table->view()->maxVerticalOffset();
  ASSERT_EQ(max, 20 * 29 - 145);
  wheel(vp, QPoint(50, 60), -(max - 49));  // 49 px left
  EXPECT_EQ(controller.loads, 1);
  wheel(vp, QPoint(50, 60), -10);
  EXPECT_EQ(controller.loads, 1);
  f.time.advance(milliseconds(500));
  wheel(vp, QPoint(50, 60), -10);
  EXPECT_EQ(controller.loads, 2);
  f.time.advance(milliseconds(600));
  wheel(vp, QPoint(50, 60), 10);  // up, near the end
  EXPECT_EQ(controller.loads, 2);
}

}  // namespace
}  // namespace qorvi::table
