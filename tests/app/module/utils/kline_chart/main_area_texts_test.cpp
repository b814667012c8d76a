// The main area's texts: the legend band, the time-sharing x axis, the date
// labels of the grid breaks, the price axis with its percent column, and the
// labels of the highest and lowest price. Read back from the recording device.
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"
#include "kline_fixture.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

const QSize kCanvasMainAreaTexts(900, 500);

double textWidth(const QString& text, double size = 12) { return QFontMetricsF(klineFont(size)).horizontalAdvance(text); }

// Texts on the x-axis row, left to right.
std::vector<DrawnText> axisRow(const Recorded& r, double top, double bottom) {
  std::vector<DrawnText> row = r.textsBetween(top, bottom);
  std::sort(row.begin(), row.end(), [](const DrawnText& a, const DrawnText& b) { return a.origin.x() < b.origin.x(); });
  return row;
}

std::vector<QString> textsOf(const std::vector<DrawnText>& row) {
  std::vector<QString> out;
  for (const DrawnText& t : row) out.push_back(t.text);
  return out;
}

std::vector<KlineVO> withMovingAverages(std::vector<KlineVO> bars) {
  for (std::size_t i = 0; i < bars.size(); ++i) {
    bars[i].ma.set(5, 10 + double(i) + 0.345);
    bars[i].ma.set(10, 0);
  }
  return bars;
}

TEST(MainAreaLegendTest, KLineLegendFollowsTheCrossLine) {
  const auto data = listOf(withMovingAverages(dailyCandles(5, QDate(2024, 3, 4), 12)));
  StockCandlePainter::Inputs in = inputsFor(data, KlineType::day);
  const Recorded hidden = record(in, kCanvasMainAreaTexts);
  const QString band = hidden.joined(0, 36);
  EXPECT_TRUE(band.contains(QStringLiteral("不复权  MA"))) << band.toStdString();
  EXPECT_TRUE(band.contains(QStringLiteral("MA5:14.345 MA10:-- MA20:-- "))) << band.toStdString();

  // Over the second bar: its values.
  in.showCrossLine = true;
  in.crossLineX = 60 + 1.5 * (kCanvasMainAreaTexts.width() - 120) / 5.0;
  const QString shown = record(in, kCanvasMainAreaTexts).joined(0, 36);
  EXPECT_TRUE(shown.contains(QStringLiteral("MA5:11.345 "))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("MA5:14.345")));
}

TEST(MainAreaLegendTest, LegendTextsByIndicatorAndLanguage) {
  struct Case {
    const char* name;
    KLineMultiLang lang;
    CandleMode mode;
    MainIndicator indicator;
    QString expected;
  };
  const Case cases[] = {
      {"English set", KLineMultiLang::ENLang(), CandleMode::none, MainIndicator::MA, QStringLiteral("不复权  MA")},
      {"traditional", KLineMultiLang::HKLang(), CandleMode::forward, MainIndicator::EMA, QStringLiteral("前複權  EMA")},
      {"backward", KLineMultiLang::CNLang(), CandleMode::backward, MainIndicator::BOLL,
       QStringLiteral("后复权  BOLLMID:--  UPPER:--  LOWER:--  ")},
      {"SAR", KLineMultiLang::CNLang(), CandleMode::none, MainIndicator::SAR, QStringLiteral("BB:--  ")},
      {"none", KLineMultiLang::CNLang(), CandleMode::none, MainIndicator::NONE, QStringLiteral("不复权  ")},
  };
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(listOf(dailyCandles(5, QDate(2024, 3, 4))), KlineType::day);
    in.multiLang = c.lang;
    in.candleMode = c.mode;
    in.mainIndicator = c.indicator;
    const QString band = record(in, kCanvasMainAreaTexts).joined(0, 36);
    EXPECT_TRUE(band.contains(c.expected)) << c.name << ": " << band.toStdString();
  }
  StockCandlePainter::Inputs trend = inputsFor(listOf(oneDay(KlineMarket::hk, QDate(2024, 3, 5))), KlineType::trend);
  trend.multiLang = KLineMultiLang::ENLang();
  EXPECT_EQ(record(trend, kCanvasMainAreaTexts).joined(0, 36), QStringLiteral("分时走势"));
}

TEST(MainAreaLegendTest, LongLegendEndsWithAnEllipsisOnItsSecondLine) {
  StockCandlePainter::Inputs in = inputsFor(listOf(withMovingAverages(dailyCandles(5, QDate(2024, 3, 4)))),
                                            KlineType::day);
  const Recorded narrow = record(in, QSize(200, 500));
  const QString band = narrow.joined(0, 40);
  EXPECT_TRUE(band.endsWith(QStringLiteral("…"))) << band.toStdString();
}

struct AxisCase {
  const char* name;
  KlineMarket market;
  SecurityType type;
  KlineType period;
  std::vector<KlineVO> data;
  bool compact;
  TradeDayType day;
  std::vector<QString> expected;
};

TEST(MainAreaXAxisTest, TimeSharingLabels) {
  const QDate d(2024, 3, 5);
  std::vector<KlineVO> fiveDays;
  for (int i = 0; i < 5; ++i) {
    const auto one = oneDay(KlineMarket::hk, d.addDays(i));
    fiveDays.insert(fiveDays.end(), one.begin(), one.end());
  }
  const AxisCase cases[] = {
      {"HK full day", KlineMarket::hk, SecurityType::stock, KlineType::trend, oneDay(KlineMarket::hk, d), false,
       TradeDayType::full, {"09:30", "12:00/13:00", "16:00"}},
      {"HK half day", KlineMarket::hk, SecurityType::stock, KlineType::trend,
       oneDay(KlineMarket::hk, d, 10, false, true), false, TradeDayType::half, {"09:30", "12:00"}},
      {"US stock all phases", KlineMarket::us, SecurityType::stock, KlineType::trend,
       oneDay(KlineMarket::us, d, 10, true), false, TradeDayType::full, {"04:01", "09:30", "16:00", "20:00"}},
      {"US half day", KlineMarket::us, SecurityType::stock, KlineType::trend, oneDay(KlineMarket::us, d, 10, true, true),
       false, TradeDayType::half, {"04:01", "09:30", "13:00", "20:00"}},
      {"US index", KlineMarket::us, SecurityType::INDEX, KlineType::trend, oneDay(KlineMarket::us, d), false,
       TradeDayType::full, {"09:30", "16:00"}},
      {"US index small", KlineMarket::us, SecurityType::INDEX, KlineType::trend, oneDay(KlineMarket::us, d), true,
       TradeDayType::full, {"03/05", "12:00", "16:00"}},
      {"Shanghai small", KlineMarket::sh, SecurityType::stock, KlineType::trend, oneDay(KlineMarket::sh, d), true,
       TradeDayType::full, {"03/05", "11:30", "15:00"}},
      {"Shanghai", KlineMarket::sh, SecurityType::stock, KlineType::trend, oneDay(KlineMarket::sh, d), false,
       TradeDayType::full, {"09:30", "11:30/13:00", "15:00"}},
      {"five days", KlineMarket::hk, SecurityType::stock, KlineType::trend5, fiveDays, false, TradeDayType::full,
       {"03/05", "03/06", "03/07", "03/08", "03/09"}},
  };
  for (const AxisCase& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(listOf(c.data), c.period);
    in.market = c.market;
    in.securityType = c.type;
    in.tradeDayType = c.day;
    in.config.compactTimeAxis = c.compact;
    StockCandlePainter painter(std::move(in));
    const Recorded r = record(painter, kCanvasMainAreaTexts);
    const double top = painter.xAxisTextTop();
    const auto row = axisRow(r, top, kCanvasMainAreaTexts.height());
    EXPECT_EQ(textsOf(row), c.expected) << c.name;
  }
}

TEST(MainAreaXAxisTest, LabelsSitAtTheirSlots) {
  const auto data = oneDay(KlineMarket::hk, QDate(2024, 3, 5));
  StockCandlePainter painter(inputsFor(listOf(data), KlineType::trend));
  const Recorded r = record(painter, kCanvasMainAreaTexts);
  const double w = painter.yAxisWidth();
  const auto noon = r.firstText(QStringLiteral("12:00/13:00"));
  ASSERT_TRUE(noon);
  // Centred on the left edge of the 12:00 slot (the 151st minute).
  EXPECT_NEAR(noon->origin.x() + textWidth(noon->text) / 2, w + 150 * painter.elementWidth(), 1.0);
  const auto first = r.firstText(QStringLiteral("09:30"));
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->origin.x(), w, 1.0);
  const auto last = r.firstText(QStringLiteral("16:00"));
  ASSERT_TRUE(last);
  EXPECT_NEAR(last->origin.x() + textWidth(last->text), w + double(data.size()) * painter.elementWidth(), 1.0);
}

TEST(MainAreaGridTest, DailyBreaksByMonthAndYear) {
  StockCandlePainter painter(inputsFor(listOf(dailyCandles(120, QDate(2023, 10, 2))), KlineType::day));
  const Recorded r = record(painter, kCanvasMainAreaTexts);
  const auto row = textsOf(axisRow(r, painter.xAxisTextTop(), kCanvasMainAreaTexts.height()));
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row.front(), QStringLiteral("2023/11"));
  EXPECT_NE(std::find(row.begin(), row.end(), QStringLiteral("2024/01")), row.end());
  EXPECT_NE(std::find(row.begin(), row.end(), QStringLiteral("02")), row.end());
  // No break on a December bar.
  EXPECT_EQ(std::find(row.begin(), row.end(), QStringLiteral("12")), row.end());
  EXPECT_EQ(std::find(row.begin(), row.end(), QStringLiteral("2023/12")), row.end());
  const QRegularExpression format(QStringLiteral("^(\\d{2}|\\d{4}/\\d{2})$"));
  for (const QString& t : row) EXPECT_TRUE(format.match(t).hasMatch()) << t.toStdString();
}

TEST(MainAreaGridTest, LongAndMinuteWindowsGetThreeLabels) {
  struct Case {
    KlineType type;
    int bars;
    QString pattern;
  };
  const Case cases[] = {{KlineType::day, 181, QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")},
                        {KlineType::minute5, 60, QStringLiteral("^\\d{2}/\\d{2} \\d{2}:\\d{2}$")},
                        {KlineType::year, 30, QStringLiteral("^\\d{4}/\\d{2}$")}};
  for (const Case& c : cases) {
    std::vector<KlineVO> bars = dailyCandles(c.bars, QDate(2023, 1, 2));
    if (c.type == KlineType::minute5) {
      for (std::size_t i = 0; i < bars.size(); ++i) bars[i].time = klineTime(QDate(2024, 3, 5), QTime(9, 35).addSecs(300 * int(i)));
    }
    StockCandlePainter painter(inputsFor(listOf(bars), c.type));
    const Recorded r = record(painter, kCanvasMainAreaTexts);
    const auto row = textsOf(axisRow(r, painter.xAxisTextTop(), kCanvasMainAreaTexts.height()));
    ASSERT_EQ(row.size(), 3u) << klineTypeName(c.type).toStdString();
    for (const QString& t : row) EXPECT_TRUE(QRegularExpression(c.pattern).match(t).hasMatch()) << t.toStdString();
    EXPECT_EQ(row.front(), bars.front().time.toString(c.type == KlineType::minute5 ? QStringLiteral("MM/dd HH:mm")
                                                      : c.type == KlineType::year  ? QStringLiteral("yyyy/MM")
                                                                                   : QStringLiteral("yyyy/MM/dd")));
  }
}

TEST(MainAreaGridTest, OneDayBreakLineAtNoon) {
  StockCandlePainter painter(inputsFor(listOf(oneDay(KlineMarket::hk, QDate(2024, 3, 5))), KlineType::trend));
  const Recorded r = record(painter, kCanvasMainAreaTexts);
  const double x = painter.yAxisWidth() + painter.elementCenter(150);
  const QColor grid = painter.theme().gridColor;
  const bool found = std::any_of(r.lines.begin(), r.lines.end(), [&](const DrawnLine& l) {
    return l.color == grid && std::abs(l.line.x1() - x) < 1e-6 && std::abs(l.line.x2() - x) < 1e-6 &&
           l.line.y1() < painter.mainHeight() / 2;
  });
  EXPECT_TRUE(found);
}

TEST(MainAreaGridTest, UsAllPhasesShadeTheExtendedHours) {
  for (const KLineTheme& theme : {lightTheme(), darkTheme()}) {
    StockCandlePainter::Inputs in =
        inputsFor(listOf(oneDay(KlineMarket::us, QDate(2024, 3, 5), 10, true)), KlineType::trend, theme);
    in.market = KlineMarket::us;
    StockCandlePainter painter(std::move(in));
    const PaintedImage image = paintImage(painter, kCanvasMainAreaTexts);
    const double w = painter.yAxisWidth();
    const double y = painter.mainRenderer().gridTopY() + 3;
    const QColor background = painter.theme().backgroundColor;
    // 04:01 to 09:29 is 329 minutes, 16:01 on the rest.
    const QColor pre = image.at(w + painter.elementCenter(100), y);
    const QColor regular = image.at(w + painter.elementCenter(500), y);
    const QColor after = image.at(w + painter.elementCenter(800), y);
    EXPECT_EQ(regular, background);
    EXPECT_NE(pre, background);
    EXPECT_EQ(pre, after);
  }
}

TEST(MainAreaYAxisTest, TenLabelsThirtyApart) {
  StockCandlePainter::Inputs in = inputsFor(listOf(dailyCandles(30, QDate(2024, 1, 2))), KlineType::day);
  in.config.mainTopTextVisible = false;
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, QSize(900, 328));
  ASSERT_EQ(painter.mainHeight(), 300);
  std::vector<DrawnText> left;
  for (const DrawnText& t : r.texts) {
    if (t.origin.x() < painter.yAxisWidth() && t.origin.y() < 300) left.push_back(t);
  }
  ASSERT_EQ(left.size(), 11u);
  std::sort(left.begin(), left.end(), [](auto& a, auto& b) { return a.origin.y() < b.origin.y(); });
  for (std::size_t i = 2; i + 1 < left.size(); ++i) EXPECT_NEAR(left[i].origin.y() - left[i - 1].origin.y(), 30, 1e-6);
  // The first hangs below the top line, the last sits above the bottom line.
  EXPECT_GT(left.front().origin.y(), 0);
  EXPECT_LT(left.back().origin.y(), 300);
  EXPECT_EQ(left.front().text, painter.formatPrice(painter.mainRenderer().topValue()));
  // Candle charts repeat the price on the right.
  EXPECT_EQ(r.textsOf(left.front().text).size(), 2u);
}

// Where a text drawn by the recording device lies: its advance from the
// baseline start, ascent above and descent below.
QRectF boxOf(const DrawnText& t) {
  const QFontMetricsF m(klineFont(t.fontSize > 0 ? t.fontSize : 12));
  return QRectF(t.origin.x(), t.origin.y() - m.ascent(), m.horizontalAdvance(t.text), m.ascent() + m.descent());
}

// The latest-price badges sit on the y axes; a label they would cover is left
// out, so no two texts of the axis columns overlap, whichever row the price
// takes, in both themes, on candles (price on both sides) and on time
// sharing (the percent on the right).
TEST(MainAreaYAxisTest, NoLabelUnderTheLatestPriceBadges) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 9.5 + double(i) / double(day.size() - 1);
  for (const bool dark : {false, true}) {
    for (const bool trend : {false, true}) {
      const auto bars = trend ? listOf(day) : listOf(dailyCandles(30, QDate(2024, 1, 2)));
      StockCandlePainter::Inputs in =
          inputsFor(bars, trend ? KlineType::trend : KlineType::day, dark ? darkTheme() : lightTheme());
      in.config.mainTopTextVisible = false;
      in.preClose = 10;
      StockCandlePainter probe(in);
      (void)record(probe, QSize(900, 328));
      const double top = probe.mainRenderer().topValue();
      const double bottom = probe.mainRenderer().bottomValue();
      // Exactly on a label's row, and a third of a row below another.
      for (const double row : {5.0, 3.33}) {
        const double price = top - (top - bottom) / 10 * row;
        KlineVO latest = *bars->back();
        latest.close = price;
        latest.price = price;
        StockCandlePainter::Inputs shown = in;
        shown.latestKline = std::make_shared<const KlineVO>(latest);
        StockCandlePainter painter(std::move(shown));
        const Recorded r = record(painter, QSize(900, 328));
        const double w = painter.yAxisWidth();
        std::vector<DrawnText> axis;
        for (const DrawnText& t : r.texts) {
          if ((t.origin.x() < w || t.origin.x() >= 900 - w) && t.origin.y() < painter.mainHeight()) axis.push_back(t);
        }
        ASSERT_TRUE(r.hasText(painter.formatPrice(price))) << trend << row;
        for (std::size_t i = 0; i < axis.size(); ++i) {
          for (std::size_t j = i + 1; j < axis.size(); ++j) {
            EXPECT_FALSE(boxOf(axis[i]).intersects(boxOf(axis[j])))
                << (dark ? "dark " : "light ") << (trend ? "trend " : "day ") << row << ": "
                << axis[i].text.toStdString() << " / " << axis[j].text.toStdString();
          }
        }
        // Only the covered rows go: nine or ten of the eleven stay on the left.
        const auto left = std::count_if(axis.begin(), axis.end(), [&](const DrawnText& t) { return t.origin.x() < w; });
        EXPECT_GE(left, 9 + 1) << trend << row;  // with the badge's own price
      }
    }
  }
}

TEST(MainAreaYAxisTest, PercentColumnOfTimeSharing) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 9.5 + double(i) / double(day.size() - 1);
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
  in.preClose = 10;
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, kCanvasMainAreaTexts);
  const KLineTheme& theme = painter.theme();
  int rising = 0;
  int falling = 0;
  for (const DrawnText& t : r.texts) {
    if (!t.text.endsWith(QLatin1Char('%')) || t.origin.x() < kCanvasMainAreaTexts.width() - painter.yAxisWidth()) continue;
    if (t.origin.y() > painter.mainHeight()) continue;
    if (t.text.startsWith(QLatin1Char('-'))) {
      EXPECT_EQ(t.color, theme.fallColor) << t.text.toStdString();
      ++falling;
    } else if (t.text != QStringLiteral("0.00%")) {
      EXPECT_FALSE(t.text.startsWith(QLatin1Char('+')));
      EXPECT_EQ(t.color, theme.riseColor) << t.text.toStdString();
      ++rising;
    }
  }
  EXPECT_GT(rising, 2);
  EXPECT_GT(falling, 2);
}

TEST(MainAreaExtremeLabelTest, FlippedAtTheRightEdgeAndAbsentOnOneDay) {
  std::vector<KlineVO> bars = dailyCandles(20, QDate(2024, 1, 2));
  bars.back().high = 200;
  bars.front().low = 50;
  StockCandlePainter painter(inputsFor(listOf(bars), KlineType::day));
  const Recorded r = record(painter, kCanvasMainAreaTexts);
  const double w = painter.yAxisWidth();
  const auto high = r.firstText(QStringLiteral("200.000"));
  ASSERT_TRUE(high);
  EXPECT_LT(high->origin.x(), w + painter.elementCenter(19));
  const auto low = r.firstText(QStringLiteral("50.000"));
  ASSERT_TRUE(low);
  EXPECT_GT(low->origin.x(), w + painter.elementCenter(0));

  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  day[100].price = 12.5;
  StockCandlePainter trend(inputsFor(listOf(day), KlineType::trend));
  EXPECT_FALSE(record(trend, kCanvasMainAreaTexts).hasText(QStringLiteral("12.500")));
  std::vector<KlineVO> two = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  const auto next = oneDay(KlineMarket::hk, QDate(2024, 3, 6), 10);
  two.insert(two.end(), next.begin(), next.end());
  two[100].price = 12.5;
  StockCandlePainter fiveDay(inputsFor(listOf(two), KlineType::trend5));
  EXPECT_TRUE(record(fiveDay, kCanvasMainAreaTexts).hasText(QStringLiteral("12.500")));
}

}  // namespace
