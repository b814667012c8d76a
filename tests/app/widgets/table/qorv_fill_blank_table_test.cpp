#include "app/widgets/table/qorv_fill_blank_table.h"
#include "app/widgets/table/table_controller.h"
#include "table_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

using test::TableFixture;

TableColumnConfig textColumn(qreal width) {
  TableColumnConfig c;
  c.width = width;
  c.cellBuilder = [](int row) { return GridCell::ofText(QStringLiteral("r%1").arg(row), Qt::black, 12); };
  c.headerBuilder = [] { return GridCell(); };
  return c;
}

QorvTableConfig::Options options(int rows, std::vector<TableColumnConfig> columns, std::vector<QColor> zebra) {
  QorvTableConfig::Options o;
  o.columns = std::move(columns);
  o.rowCount = rows;
  o.hoverColor = QColor(0xFFFFEE00);
  o.selectColor = QColor(0xFF00CC66);
  o.borderColor = QColor(0xFF884422);
  o.zebraColors = std::move(zebra);
  o.headerHeight = 28;
  o.rowHeight = 28;
  o.isSupportHotKey = true;
  return o;
}

TEST(FillBlank, BlankRowsAndColumnsFillTheBox) {
  const QorvTableConfig three(options(3, {textColumn(100), textColumn(80)}, {Qt::white}));
  EXPECT_EQ(QorvFillBlankTable::showRows(three, 300), 10);  // 271 = 9 x 29 + 10
  EXPECT_EQ(QorvFillBlankTable::showRows(three, 3 * 29 + 29), 3);
  EXPECT_EQ(QorvFillBlankTable::showRows(three, 50), 3);
  EXPECT_EQ(QorvFillBlankTable::blankColumns(three, 300), 1);
  EXPECT_EQ(QorvFillBlankTable::blankColumns(three, 270), 0);
  auto fixed = options(3, {textColumn(100), textColumn(80)}, {Qt::white});
  fixed.fixedWidth = 180;
  EXPECT_EQ(QorvFillBlankTable::blankColumns(QorvTableConfig(fixed), 1000), 0);

  const QorvTableConfig shown = QorvFillBlankTable::fill(three, QSizeF(300, 300));
  EXPECT_EQ(shown.rowCount, 10);
  ASSERT_EQ(shown.columns.size(), 3u);
  EXPECT_EQ(shown.columns[2].width, 88);
  EXPECT_EQ(shown.tableWidth, three.tableWidth + 89);
  EXPECT_EQ(shown.columns[0].cellBuilder(2).text, QStringLiteral("r2"));
  EXPECT_EQ(shown.columns[0].cellBuilder(3).kind, GridCell::Kind::empty);
}

TEST(FillBlank, TheRowWatcherAndTheRowIdentitySeeDataRowsOnly) {
  std::vector<int> seen;
  std::vector<int> asked;
  auto o = options(3, {textColumn(100)}, {Qt::white});
  o.tableRowContainer = [&](int row, bool visible) {
    if (visible) seen.push_back(row);
  };
  o.rowIdentity = [&](int row) {
    asked.push_back(row);
    return QStringLiteral("0000%1.hk").arg(row);
  };
  const auto shown = QorvFillBlankTable::fill(QorvTableConfig(o), QSizeF(300, 300));
  for (int r = 0; r < shown.rowCount; ++r) {
    shown.tableRowContainer(r, true);
    EXPECT_EQ(shown.rowIdentity(r).isEmpty(), r >= 3) << r;
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
}

class FillBlankWidget : public testing::Test {
protected:
  TableController controller;
  TableFixture f;
  QorvFillBlankTable* table = nullptr;

  void make(QorvTableConfig config) {
    table = new QorvFillBlankTable(std::move(config), &controller, &f.window);
    table->resize(300, 300);
    f.showWindow({300, 300});
  }
  QColor at(int x, int y) { return table->table()->view()->viewport()->grab().toImage().pixelColor(x, y); }
};

TEST_F(FillBlankWidget, ANewConfigurationWithTheSameColumnsAndCountIsShownAnyway) {
  const auto columns = std::vector<TableColumnConfig>{textColumn(100), textColumn(80)};
  make(QorvTableConfig(options(3, columns, {QColor(0xFF101010), QColor(0xFF202020)})));
  EXPECT_EQ(at(250, 29 + 5 * 29 + 14), QColor(0xFF202020));  // blank row 5
  // A theme switch: the owner rebuilds with new colours, same columns, same count.
  table->setConfig(QorvTableConfig(options(3, columns, {QColor(0xFFA0A0A0), QColor(0xFFB0B0B0)})));
  EXPECT_EQ(at(250, 29 + 5 * 29 + 14), QColor(0xFFB0B0B0));
  EXPECT_EQ(at(250, 29 + 0 * 29 + 14), QColor(0xFFA0A0A0));
}

TEST_F(FillBlankWidget, MoreDataRowsWithTheSameColumnObjectsShowTheirData) {
  const auto columns = std::vector<TableColumnConfig>{textColumn(100), textColumn(80)};
  make(QorvTableConfig(options(3, columns, {Qt::white})));
  table->setConfig(QorvTableConfig(options(5, columns, {Qt::white})));
  const auto& shown = table->fillTableConfig();
  EXPECT_EQ(shown.rowCount, 10);
  EXPECT_EQ(shown.columns[0].cellBuilder(3).text, QStringLiteral("r3"));
  EXPECT_EQ(shown.columns[0].cellBuilder(4).text, QStringLiteral("r4"));
  EXPECT_EQ(shown.columns[0].cellBuilder(5).kind, GridCell::Kind::empty);
}

TEST_F(FillBlankWidget, DownStopsAtTheLastDataRowAndBlankRowsTakeNoTaps) {
  make(QorvTableConfig(options(3, {textColumn(100), textColumn(80)}, {Qt::white})));
  int taps = 0;
  QObject::connect(table, &QorvFillBlankTable::rowTapped, [&](int, int) { ++taps; });
  QWidget* vp = table->table()->view()->viewport();
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(50, 29 + 5 * 29 + 10));
  EXPECT_EQ(taps, 0);
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(50, 29 + 1 * 29 + 10));
  EXPECT_EQ(taps, 1);
  for (int i = 0; i < 6; ++i) QTest::keyClick(table->table()->view(), Qt::Key_Down);
  EXPECT_EQ(controller.selectIndex(), 2);
}

}  // namespace
}  // namespace qorvi::table
