#include "app/widgets/table/change_highlight.h"
#include "app/widgets/table/element_widget.h"
#include "app/widgets/table/table_elements.h"
#include "table_fixture.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

using test::TableFixture;
using std::chrono::milliseconds;

TEST(ColumnSortTypes, NextAndTextForm) {
  EXPECT_EQ(next(ColumnSortType::DESC), ColumnSortType::ASC);
  EXPECT_EQ(next(ColumnSortType::ASC), ColumnSortType::NONE);
  EXPECT_EQ(next(ColumnSortType::NONE), ColumnSortType::DESC);
  EXPECT_EQ(utils::enumText(ColumnSortType::ASC), QStringLiteral("ColumnSortType.ASC"));
}

TEST(ColumnHeaders, AClickTapsWithTheCurrentTypeThenSortsWithTheNext) {
  TableFixture f;
  std::vector<std::optional<ColumnSortType>> taps, sorts;
  ColumnHeader::Options o;
  o.title = QStringLiteral("涨跌幅");
  o.sortable = true;
  o.sortType = ColumnSortType::ASC;
  o.onTap = [&](auto t) { taps.push_back(t); };
  o.onSort = [&](auto t) { sorts.push_back(t); };
  auto header = std::make_shared<ColumnHeader>(o);
  auto* widget = new ElementWidget(header, &f.window);
  widget->onClick = [header](int part) {
    if (part == 0) header->click();
  };
  widget->resize(120, 30);
  f.showWindow({120, 30});
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(60, 15));
  EXPECT_EQ(taps, (std::vector<std::optional<ColumnSortType>>{ColumnSortType::ASC}));
  EXPECT_EQ(sorts, (std::vector<std::optional<ColumnSortType>>{ColumnSortType::NONE}));
  o.sortType.reset();
  ColumnHeader(o).click();
  EXPECT_EQ(sorts.back(), std::nullopt);
  o.sortable = false;
  ColumnHeader unsortable(o);
  EXPECT_EQ(unsortable.hitPart(QRectF(0, 0, 120, 30), QPointF(60, 15)), -1);
  unsortable.click();
  EXPECT_EQ(sorts.size(), 2u);
}

TEST(ValueCells, TextAndColourFollowTheValueOrTheCompareValue) {
  const auto appTheme = test::makeTheme(false);
  const auto& c = appTheme->color();
  struct Case {
    bool byValue;
    std::optional<double> value, compare;
    QColor expected;
  };
  const Case cases[] = {
      {true, 12.5, std::nullopt, c.raiseFall(1.0)},  {true, -3.0, std::nullopt, c.raiseFall(-1.0)},
      {true, 0.0, std::nullopt, c.flat},             {true, std::nullopt, std::nullopt, c.flat},
      {true, 12.5, -1.0, c.raiseFall(-1.0)},         {false, -3.0, std::nullopt, c.primaryText},
  };
  for (const auto& k : cases) {
    ValueTableCell::Options o;
    o.colorByValue = k.byValue;
    o.value = k.value;
    o.compareValue = k.compare;
    EXPECT_EQ(ValueTableCell(o).color(c), k.expected) << k.byValue << k.value.value_or(-999);
  }
  ValueTableCell::Options big;
  big.value = 1234567.891;
  big.fractionDigits = 2;
  EXPECT_EQ(ValueTableCell(big).text(), QStringLiteral("1,234,567.89"));
  EXPECT_EQ(ValueTableCell(ValueTableCell::Options{}).text(), QStringLiteral("--"));
}

class FakeMembership final : public WatchlistMembership {
public:
  QStringList symbols;
  [[nodiscard]] bool contains(const QString& symbol) const override { return symbols.contains(symbol); }
};

TEST(RowHeaders, TheWatchlistMarkShowsOnlyThroughTheMembership) {
  RowHeader header(QStringLiteral("腾讯控股"), QStringLiteral("00700.hk"));
  EXPECT_FALSE(header.showsWatchlistMark());
  FakeMembership membership;
  setWatchlistMembership(&membership);
  EXPECT_FALSE(header.showsWatchlistMark());
  membership.symbols << QStringLiteral("00700.hk");
  EXPECT_TRUE(header.showsWatchlistMark());
  setWatchlistMembership(nullptr);
  EXPECT_FALSE(header.showsWatchlistMark());
}

class HighlightTest : public testing::Test {
protected:
  TableFixture f;
  std::unique_ptr<theme::AppTheme> appTheme = test::makeTheme(false);
  HighLightContainer* box = new HighLightContainer(nullptr, &f.window);

  void SetUp() override {
    box->resize(200, 30);
    f.showWindow({200, 30});
  }
  QImage shot() {
    QImage img(box->size(), QImage::Format_ARGB32);
    img.fill(appTheme->color().contentBackground);
    box->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
  }
};

QColor over(QColor top, qreal opacity, QColor bottom) {
  auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a * opacity + b * (1 - opacity))); };
  return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

TEST_F(HighlightTest, AChangeSwellsToItsPeakAtHalfTimeAndFades) {
  const auto& c = appTheme->color();
  box->setValue(10.0, QStringLiteral("00700.hk"));
  EXPECT_FALSE(box->isFlashing());  // the first value
  box->setValue(10.2, QStringLiteral("00700.hk"));
  EXPECT_TRUE(box->isFlashing());
  f.time.advance(milliseconds(750));
  const QImage img = shot();
  const QColor right = img.pixelColor(199, 15);
  const QColor expected = over(c.raiseFall(1.0), 0.15, c.contentBackground);
  EXPECT_NEAR(right.red(), expected.red(), 2);
  EXPECT_NEAR(right.green(), expected.green(), 2);
  EXPECT_NEAR(right.blue(), expected.blue(), 2);
  EXPECT_EQ(img.pixelColor(0, 15), c.contentBackground);
  f.time.advance(milliseconds(760));
  EXPECT_FALSE(box->isFlashing());
  f.runFrames(3);
  EXPECT_EQ(FlashTicker::of(box).flashingCount(), 0);
  EXPECT_FALSE(f.frames().isRunning());
}

TEST_F(HighlightTest, WhatFlashesAndWhatDoesNot) {
  const auto& c = appTheme->color();
  struct Step {
    std::optional<double> value;
    QString id;
    bool flashes;
  };
  const QString a = QStringLiteral("A");
  const QString b = QStringLiteral("B");
  const Step steps[] = {
      {10.0, a, false},  // first build
      {10.2, a, true},   // rise
      {10.2, a, false},  // equal
      {0.0, a, false},   // to 0
      {5.0, a, true},
      {7.0, b, false},   // another security (a re-sort or a reused row)
      {std::numeric_limits<double>::infinity(), b, false},
  };
  for (const auto& s : steps) {
    f.time.advance(milliseconds(2000));
    box->setValue(s.value, s.id);
    EXPECT_EQ(box->isFlashing(), s.flashes) << s.value.value_or(-1) << " " << s.id.toStdString();
  }
  // Falls take the fall colour.
  box->setValue(10.0, a);
  f.time.advance(milliseconds(2000));
  box->setValue(9.0, a);
  f.time.advance(milliseconds(750));
  const QColor right = shot().pixelColor(199, 15);
  const QColor expected = over(c.raiseFall(-1.0), 0.15, c.contentBackground);
  EXPECT_NEAR(right.red(), expected.red(), 2);
  EXPECT_NEAR(right.green(), expected.green(), 2);
}

TEST(RippleWells, FlashRulesHoldAndLooks) {
  TableFixture f;
  RippleWell::Options o;
  o.riseColor = Qt::red;
  o.fallColor = Qt::green;
  o.backgroundColor = Qt::white;
  o.gradient = false;
  auto* well = new RippleWell(nullptr, o, &f.window);
  well->resize(100, 20);
  f.showWindow({100, 20});
  well->setValue(10.0, 1);
  EXPECT_FALSE(well->isFlashing());
  well->setValue(10.5, 1);
  EXPECT_EQ(well->flashColor(), QColor(Qt::red));
  f.time.advance(milliseconds(1000));
  EXPECT_FALSE(well->isFlashing());
  well->setValue(std::nullopt, 1);
  well->setValue(10.0, 1);
  EXPECT_FALSE(well->isFlashing());  // absent to a value
  well->setValue(9.0, 2);
  EXPECT_FALSE(well->isFlashing());  // another identity
  // Changes every 500 ms keep one flash that ends 1 s after the last.
  for (int i = 0; i < 4; ++i) {
    well->setValue(8.0 - i, 2);
    EXPECT_EQ(well->flashColor(), QColor(Qt::green));
    f.time.advance(milliseconds(500));
    EXPECT_TRUE(well->isFlashing());
  }
  f.time.advance(milliseconds(499));
  EXPECT_TRUE(well->isFlashing());
  f.time.advance(milliseconds(1));
  EXPECT_FALSE(well->isFlashing());

  // Boxed: a fill and a border on top, bottom and left (not the right).
  well->setValue(9.0, 2);
  QImage img(well->size(), QImage::Format_ARGB32);
  well->render(&img);
  EXPECT_EQ(img.pixelColor(50, 10).red(), 255);
  EXPECT_NEAR(img.pixelColor(50, 10).green(), 217, 2);
  EXPECT_NE(img.pixelColor(0, 10), img.pixelColor(50, 10));  // the left border
  EXPECT_EQ(img.pixelColor(99, 10), img.pixelColor(50, 10));  // no right border

  // Gradient style without colours paints only the background.
  RippleWell::Options plain;
  plain.backgroundColor = Qt::white;
  auto* bare = new RippleWell(nullptr, plain, &f.window);
  bare->resize(100, 20);
  bare->setValue(1.0, 1);
  bare->setValue(2.0, 1);
  QImage img2(bare->size(), QImage::Format_ARGB32);
  bare->render(&img2);
  EXPECT_EQ(img2.pixelColor(99, 10), QColor(Qt::white));
}

}  // namespace
}  // namespace qorvi::table
