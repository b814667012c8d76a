// The pieces of the news rows and the 7×24 time line: relative times and day
// labels, the HTML clean-up, the dashed time line, the rows of a day-grouped
// list, the security chips, the flash-news entry's document (which loads
// nothing) and the count-down bar on a fake clock.
#include "app/module/utils/news/count_down_refresh_selector.h"
#include "app/module/utils/news/dash_rect_painter.h"
#include "app/module/utils/news/flash_news_item.h"
#include "app/module/utils/news/html_content_process.h"
#include "app/module/utils/news/news_time.h"
#include "app/module/utils/news/stock_tag_list.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/quote_model.h"
#include "app_theme/app_theme.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::news {
namespace rows_test {

// Local times, as the rules read them.
qint64 at(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toMSecsSinceEpoch();
}

QDateTime localAt(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TEST(NewsTime, RelativeTimesFollowTheFirstRuleThatApplies) {
  // Sunday 2024-03-10 15:00.
  const QDateTime now = localAt(2024, 3, 10, 15, 0);
  const struct {
    qint64 pub;
    const char* expected;
  } cases[] = {
      {at(2024, 3, 10, 14, 59, 40), "刚刚"},
      {at(2024, 3, 10, 14, 59, 15), "1分钟前"},   // 45 s
      {at(2024, 3, 10, 14, 30, 0), "30分钟前"},
      {at(2024, 3, 10, 14, 0, 30), "60分钟前"},   // 59.5 min: under 60, counted to the nearest
      {at(2024, 3, 10, 14, 0, 0), "1小时前"},
      {at(2024, 3, 10, 13, 20, 0), "2小时前"},    // 100 min
      {at(2024, 3, 10, 0, 30, 0), "15小时前"},    // 14.5 h, halves away from zero
      {at(2024, 3, 9, 2, 0, 0), "昨天"},          // 37 h, but calendar yesterday
      {at(2024, 3, 8, 23, 0, 0), "2天前"},        // 40 h: D = 2, shown as 2天前
      {at(2024, 3, 7, 15, 0, 0), "03-07"},        // D = 3
      {at(2023, 12, 31, 23, 0, 0), "2023-12-31"}, // another year
      {at(2024, 3, 10, 15, 10, 0), "10分钟后"},
      {at(2024, 3, 10, 15, 0, 20), "1分钟后"},    // the future is never 刚刚
      {at(2024, 3, 11, 22, 0, 0), "2天后"},       // 31 h ahead: D = 1 shows 2
  };
  for (const auto& c : cases) {
    EXPECT_EQ(relativeNewsTime(c.pub, now), QString::fromUtf8(c.expected))
        << QDateTime::fromMSecsSinceEpoch(c.pub).toString(Qt::ISODate).toStdString();
  }
}

TEST(NewsTime, DayLabelsNameTodayYesterdayTheWeekdaysOfThisWeekThenTheDate) {
  // Thursday 2024-03-14 09:00.
  const QDateTime now = localAt(2024, 3, 14, 9, 0);
  const QString today = QStringLiteral("今天");
  EXPECT_EQ(flashDayLabel(at(2024, 3, 14, 0, 1), now, today), today);
  EXPECT_EQ(flashDayLabel(at(2024, 3, 15, 8, 0), now, today), today);  // later than now
  EXPECT_EQ(flashDayLabel(at(2024, 3, 13, 23, 59), now, today), QStringLiteral("昨天"));
  EXPECT_EQ(flashDayLabel(at(2024, 3, 12, 10, 0), now, today), QStringLiteral("星期二"));
  EXPECT_EQ(flashDayLabel(at(2024, 3, 11, 10, 0), now, today), QStringLiteral("星期一"));
  // Last week's days, even within seven days, show their date.
  EXPECT_EQ(flashDayLabel(at(2024, 3, 10, 10, 0), now, today), QStringLiteral("2024-03-10"));
  EXPECT_EQ(flashDayLabel(at(2024, 3, 7, 23, 0), now, today), QStringLiteral("2024-03-07"));
  EXPECT_EQ(flashDayLabel(at(2024, 2, 14, 10, 0), now, today), QStringLiteral("2024-02-14"));
}

TEST(HtmlContentProcess, ParagraphsBecomeBreaksAndATableLeavesTheParagraph) {
  const struct {
    const char* html;
    bool table;
    const char* expected;
  } cases[] = {
      {"<p>a</p><p>b</p>", false, "<p>a<br>b</p>"},
      {"<div class=\"x\">a</div><section>b</section>", false, "<p>a<br>b</p>"},
      {"a<br><br/><br >b<br><br>", false, "<p>a<br>b</p>"},
      {"x<br>y<br><table><tr><td>1</td></tr></table>z", true,
       "<p>x<br>y</p><table><tr><td>1</td></tr></table><p>z</p>"},
      {"<p>x</p><p>y</p><table><tr><td>1</td></tr></table><p>z</p>", true,
       "<p>x<br>y</p><table><tr><td>1</td></tr></table><p>z</p>"},
      {"plain", false, "<p>plain</p>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(htmlContentProcess(QString::fromUtf8(c.html), c.table), QString::fromUtf8(c.expected)) << c.html;
  }
}

TEST(DashRectPainter, ALeftEdgeTenHighWithGapTwoHasDashesFromTwoToFourAndSixToEight) {
  const QPainterPath path = DashRectPainter::getDashedPath({0, 0}, {0.001, 10}, 2);
  std::vector<std::pair<qreal, qreal>> dashes;
  for (int i = 1; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    const QPainterPath::Element prev = path.elementAt(i - 1);
    if (e.isLineTo() && std::abs(e.y - prev.y) > 1e-9) dashes.emplace_back(prev.y, e.y);
  }
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_NEAR(dashes[0].first, 2, 1e-6);
  EXPECT_NEAR(dashes[0].second, 4, 1e-6);
  EXPECT_NEAR(dashes[1].first, 6, 1e-6);
  EXPECT_NEAR(dashes[1].second, 8, 1e-6);
  // A degenerate side draws nothing and never loops.
  EXPECT_EQ(DashRectPainter::getDashedPath({3, 3}, {3, 3}, 2).elementCount(), 1);
  EXPECT_EQ(DashRectPainter::getDashedPath({0, 0}, {0.001, 10}, 0).elementCount(), 1);
}

TEST(FlashRows, ALabelOpensEachDayAndNeverRepeats) {
  const QDateTime now = localAt(2024, 3, 14, 9, 0);  // Thursday
  const auto item = [](qint64 pub) { return AllDaysItem{0, QString::number(pub), pub, QStringLiteral("x")}; };
  const std::vector<AllDaysItem> items = {
      item(at(2024, 3, 14, 8, 0)), item(at(2024, 3, 14, 7, 0)),  // today
      item(at(2024, 3, 13, 20, 0)),                              // yesterday
      item(at(2024, 3, 12, 9, 0)), item(at(2024, 3, 12, 8, 0)),  // Tuesday
      item(at(2024, 2, 20, 9, 0)),                               // last month
  };
  const std::vector<FlashRow> rows = flashRows(items, now, QStringLiteral("今天"));
  const std::vector<FlashRow> expected = {
      {QStringLiteral("今天"), -1}, {{}, 0}, {{}, 1}, {QStringLiteral("昨天"), -1}, {{}, 2},
      {QStringLiteral("星期二"), -1}, {{}, 3}, {{}, 4}, {QStringLiteral("2024-02-20"), -1}, {{}, 5},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(flashRows({item(at(2024, 3, 1, 9, 0))}, now, QStringLiteral("今天")).size(), 2u);
  EXPECT_TRUE(flashRows({}, now, QStringLiteral("今天")).empty());
}

class StockTagListTest : public ::testing::Test {
protected:
  void SetUp() override {
    widget.resize(300, 100);
    model("00700.hk", "騰訊控股", 1.5);
    model("09988.hk", "阿里巴巴", -0.01);
    model("01810.hk", "小米集团", 0.004);
    model("03690.hk", "美团", 2.0);
    model("09618.hk", "京东集团", 3.0);
  }
  void TearDown() override { theme::AppTheme::instance().setReverseRaiseFallColor(false); }

  static void model(const char* symbol, const char* name, std::optional<double> rate) {
    quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(QString::fromLatin1(symbol));
    m->name = name ? std::optional<QString>(QString::fromUtf8(name)) : std::nullopt;
    if (!m->snapshot) m->snapshot = std::make_shared<quote::SnapshotModel>();
    m->snapshot->changeRate = rate;
  }

  QWidget widget;
};

TEST_F(StockTagListTest, ShowsTheFirstThreeSecuritiesColouredByTheirCutRate) {
  StockTagList tags({"00700.hk", "09988.hk", "01810.hk", "03690.hk", "09618.hk"});
  tags.layout(1000, widget, widget.font());
  ASSERT_EQ(tags.chips().size(), 3u);
  EXPECT_EQ(tags.chips()[0].rate, QStringLiteral("+1.50%"));
  EXPECT_EQ(tags.chips()[0].direction, 1);
  EXPECT_EQ(tags.chips()[1].direction, -1);  // -0.01 %
  EXPECT_EQ(tags.chips()[2].direction, 0);   // 0.004 % cuts to 0
  EXPECT_EQ(tags.height(), 4 + 20 + 4);
  // One line of 1000; wrapping in 120 puts each chip on a line of its own.
  tags.layout(120, widget, widget.font());
  EXPECT_EQ(tags.height(), 4 + 3 * 20 + 2 * 6 + 4);
  EXPECT_EQ(StockTagList({}).layout(300, widget, widget.font()), 0);
}

TEST_F(StockTagListTest, ANamelessQuoteGivesAnEmptyChipUntilItsNameArrives) {
  model("02476.hk", nullptr, std::nullopt);
  StockTagList tags({"02476.hk"});
  tags.layout(300, widget, widget.font());
  ASSERT_EQ(tags.chips().size(), 1u);
  EXPECT_TRUE(tags.chips()[0].name.isEmpty());
  EXPECT_EQ(tags.chips()[0].box.width(), 10);  // the padding only, no background drawn
  EXPECT_FALSE(tags.isStale(widget));
  model("02476.hk", "新股", std::nullopt);
  EXPECT_TRUE(tags.isStale(widget));
  tags.layout(300, widget, widget.font());
  EXPECT_EQ(tags.chips()[0].name, QStringLiteral("新股"));
  EXPECT_EQ(tags.chips()[0].rate, QStringLiteral("0.00%"));
}

TEST_F(StockTagListTest, ARisingRatePaintsInTheFallColourWhenTheUserSwapsThem) {
  StockTagList tags({"00700.hk"});
  tags.layout(300, widget, widget.font());
  const auto rateColour = [&] {
    QImage image(300, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    tags.paint(p, {0, 0}, widget);
    p.end();
    // The rate's pixels sit in the right part of the chip.
    const QRectF box = tags.chips()[0].box;
    for (int x = int(box.right()) - 2; x > box.center().x(); --x) {
      for (int y = int(box.top()); y < int(box.bottom()); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c.saturation() > 120) return c;
      }
    }
    return QColor();
  };
  const QColor normal = rateColour();
  theme::AppTheme::instance().setReverseRaiseFallColor(true);
  const QColor swapped = rateColour();
  EXPECT_GT(normal.red(), normal.green());    // rise is red
  EXPECT_GT(swapped.green(), swapped.red());  // now drawn in the fall colour
}

TEST(FlashNewsItem, TheDocumentLoadsNothingAndIsLaidOutOncePerWidth) {
  QWidget list;
  list.resize(800, 600);
  AllDaysItem item{0, QStringLiteral("1"), at(2024, 3, 14, 8, 5),
                   QStringLiteral("<p>恒指高开<img src=\"file:///etc/passwd\"></p>"
                                  "<p><img src=\"https://127.0.0.1:9/x.png\"><a href=\"javascript:x()\">详情</a></p>")};
  FlashNewsItem entry(item, &list);
  EXPECT_FALSE(entry.html().contains(QStringLiteral("<img")));
  const qreal height = entry.layoutFor(800);
  EXPECT_GT(height, 0);
  EXPECT_EQ(entry.document()->refusedResources(), 0);
  EXPECT_TRUE(entry.document()->toPlainText().contains(QStringLiteral("恒指高开")));
  // A resource asked for anyway is refused.
  auto* doc = const_cast<OfflineTextDocument*>(entry.document());
  EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
  EXPECT_EQ(doc->refusedResources(), 1);
  entry.layoutFor(800);
  entry.layoutFor(800);
  EXPECT_EQ(entry.measureCount(), 1);
  entry.layoutFor(500);
  EXPECT_EQ(entry.measureCount(), 2);
  // The same content again is no change; new content is.
  entry.setItem(item);
  entry.layoutFor(500);
  EXPECT_EQ(entry.measureCount(), 2);
  item.content = QStringLiteral("<p>新内容</p>");
  entry.setItem(item);
  entry.layoutFor(500);
  EXPECT_EQ(entry.measureCount(), 3);
}

TEST(CountDownRefreshSelector, PausesKeepTheCountAndResumingStartsFromSixty) {
  clock::FakeClock clock;
  int ends = 0;
  int manual = 0;
  l10n::L10n::load(QStringLiteral("zh_CN"));
  CountDownRefreshSelector bar([&] { ++ends; }, [&] { ++manual; }, clock);
  bar.resize(400, 40);
  EXPECT_EQ(bar.countText(), QStringLiteral("60秒后刷新"));
  clock.advance(std::chrono::seconds(23));
  EXPECT_EQ(bar.secondsLeft(), 37);
  bar.toggleAutomatic();
  EXPECT_FALSE(bar.isTimerRunning());
  clock.advance(std::chrono::seconds(10));
  EXPECT_EQ(bar.countText(), QStringLiteral("37秒后刷新"));
  // The icon still refreshes while paused: the count is 60, nothing starts, the label stays frozen.
  bar.refreshNow();
  EXPECT_EQ(manual, 1);
  EXPECT_EQ(bar.secondsLeft(), 60);
  EXPECT_FALSE(bar.isTimerRunning());
  EXPECT_EQ(bar.countText(), QStringLiteral("37秒后刷新"));
  bar.toggleAutomatic();
  EXPECT_EQ(bar.countText(), QStringLiteral("60秒后刷新"));
  clock.advance(std::chrono::seconds(60));
  EXPECT_EQ(bar.secondsLeft(), 0);
  EXPECT_EQ(ends, 0);
  clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(bar.countText(), QStringLiteral("60秒后刷新"));
}

TEST(CountDownRefreshSelector, TheIconResetsTheCountWithoutShiftingTheTicks) {
  clock::FakeClock clock;
  int ends = 0;
  CountDownRefreshSelector bar([&] { ++ends; }, [] {}, clock);
  clock.advance(std::chrono::milliseconds(10500));  // 10 ticks, half-way to the 11th
  bar.refreshNow();
  clock.advance(std::chrono::milliseconds(500));  // the 11th tick comes on its old beat
  EXPECT_EQ(bar.secondsLeft(), 59);
  clock.advance(std::chrono::seconds(60));
  EXPECT_EQ(ends, 1);
}

}  // namespace rows_test
}  // namespace qorvi::module::news
