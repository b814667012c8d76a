// The render caches: a repeated frame replays the y axes, water mark, x axis
// and time-sharing title without laying out a text; a changed input (rise
// and fall swapped, NaN depends) draws afresh; each pane keeps its labels
// under its own key.
#include "app/module/utils/kline_chart/component/utils/kept_lines.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"
#include "kline_fixture.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

const QSize kCanvasRenderCache(900, 600);

// Layouts made by one frame of a new painter over `caches`.
long long layoutsOf(StockCandlePainter::Inputs in, const std::shared_ptr<RenderCacheManager>& caches,
                    Recorded* out = nullptr) {
  in.renderCacheManager = caches;
  const long long before = textLayoutCount();
  const Recorded r = record(in, kCanvasRenderCache);
  if (out) *out = r;
  return textLayoutCount() - before;
}

StockCandlePainter::Inputs oneDayInputs(const KLineTheme& theme = lightTheme()) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 9.5 + double(i) / double(day.size() - 1);
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend, theme);
  in.preClose = 10;
  in.showLatestPriceLine = false;
  return in;
}

std::vector<std::tuple<QString, double, double, QRgb>> placed(const Recorded& r) {
  std::vector<std::tuple<QString, double, double, QRgb>> out;
  for (const DrawnText& t : r.texts) out.emplace_back(t.text, t.origin.x(), t.origin.y(), t.color.rgba());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RenderCacheTest, RepeatedTimeSharingFrameLaysOutNothing) {
  auto caches = std::make_shared<RenderCacheManager>();
  Recorded first;
  Recorded second;
  EXPECT_GT(layoutsOf(oneDayInputs(), caches, &first), 10);
  EXPECT_EQ(layoutsOf(oneDayInputs(), caches, &second), 0);
  // The replay draws the same texts at the same places (left axis first).
  EXPECT_EQ(placed(first), placed(second));
  for (RenderCacheType type :
       {RenderCacheType::topText, RenderCacheType::xAxis, RenderCacheType::yAxis, RenderCacheType::waterMark}) {
    EXPECT_NE(caches->getCache<RenderCache>(type), nullptr) << toString(type).toStdString();
  }
}

TEST(RenderCacheTest, CandleFrameReplaysEveryAxisOfItsPanes) {
  std::vector<KlineVO> bars = dailyCandles(60, QDate(2024, 1, 2));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    bars[i].macd = MACD{.diff = std::sin(double(i)), .dea = 0.5, .macd = std::cos(double(i))};
    bars[i].obv = OBV{1.0e6 * double(i)};
  }
  const auto data = listOf(bars);
  const auto inputs = [&] {
    StockCandlePainter::Inputs in = inputsFor(data, KlineType::day);
    in.secondaryIndicators = {SecondaryIndicator::MACD, SecondaryIndicator::OBV};
    return in;
  };
  // Without caches every frame lays its axes out again.
  const long long uncached = layoutsOf(inputs(), nullptr);
  auto caches = std::make_shared<RenderCacheManager>();
  const long long cold = layoutsOf(inputs(), caches);
  const long long warm = layoutsOf(inputs(), caches);
  EXPECT_EQ(cold, uncached);
  EXPECT_LT(warm, cold);
  EXPECT_EQ(layoutsOf(inputs(), caches), warm);

  // Each pane under its own key, apart from the main axis.
  const auto* main = caches->getCache<YAxisCache>(RenderCacheType::yAxis);
  const auto* macd = caches->getCache<YAxisCache>(RenderCacheType::yAxis, QStringLiteral("MACD"));
  const auto* obv = caches->getCache<YAxisCache>(RenderCacheType::yAxis, QStringLiteral("OBV"));
  ASSERT_TRUE(main && macd && obv);
  EXPECT_NE(macd->depends().max, obv->depends().max);
  EXPECT_FALSE(macd->depends().gainColor.has_value());
  EXPECT_EQ(main->depends().gainColor, lightTheme().riseColor);
  // Another kind under a key reads as absent.
  EXPECT_EQ(caches->getCache<XAxisCache>(RenderCacheType::yAxis), nullptr);
  EXPECT_EQ(caches->getCache<YAxisCache>(RenderCacheType::xAxis), nullptr);

  // The owner empties the cache when the theme type changes: the next frame lays out again.
  caches->clear();
  EXPECT_EQ(caches->size(), 0);
  EXPECT_EQ(layoutsOf(inputs(), caches), cold);
}

TEST(RenderCacheTest, SwappingRiseAndFallRedrawsTheAxisAndReplaysTheTitle) {
  auto caches = std::make_shared<RenderCacheManager>();
  Recorded normal;
  layoutsOf(oneDayInputs(lightTheme(false)), caches, &normal);
  const RenderCache* title = caches->getCache<TopTextCache>(RenderCacheType::topText);
  const auto* axis = caches->getCache<YAxisCache>(RenderCacheType::yAxis);
  ASSERT_NE(axis, nullptr);
  const std::optional<QColor> gainBefore = axis->depends().gainColor;
  Recorded swapped;
  EXPECT_GT(layoutsOf(oneDayInputs(lightTheme(true)), caches, &swapped), 0);
  EXPECT_EQ(caches->getCache<TopTextCache>(RenderCacheType::topText), title);
  // Laid out anew (the new cache may take the old one's address: compared by what it holds).
  const auto* redrawn = caches->getCache<YAxisCache>(RenderCacheType::yAxis);
  ASSERT_NE(redrawn, nullptr);
  EXPECT_NE(redrawn->depends().gainColor, gainBefore);
  // The percent labels above the previous close take the new rise colour.
  const KLineTheme reversed = lightTheme(true);
  int checked = 0;
  for (const DrawnText& t : swapped.texts) {
    if (!t.text.endsWith(QLatin1Char('%')) || t.text == QStringLiteral("0.00%")) continue;
    EXPECT_EQ(t.color, t.text.startsWith(QLatin1Char('-')) ? reversed.fallColor : reversed.riseColor);
    ++checked;
  }
  EXPECT_GT(checked, 4);
  EXPECT_NE(reversed.riseColor, lightTheme(false).riseColor);
}

TEST(RenderCacheTest, DependsCompareExactlyAndNaNNeverMatches) {
  const YAxisRenderDepends base{QStringLiteral("day"), 1, 2, 300, 900, QColor(Qt::red)};
  struct Case {
    const char* name;
    YAxisRenderDepends other;
    bool valid;
  };
  const Case cases[] = {
      {"equal", base, true},
      {"NaN minimum", {QStringLiteral("day"), kNaN, 2, 300, 900, QColor(Qt::red)}, false},
      {"another rise colour", {QStringLiteral("day"), 1, 2, 300, 900, QColor(Qt::green)}, false},
      {"no rise colour", {QStringLiteral("day"), 1, 2, 300, 900, std::nullopt}, false},
      {"a hair higher", {QStringLiteral("day"), 1, 2 + 1e-12, 300, 900, QColor(Qt::red)}, false},
      {"another type", {QStringLiteral("week"), 1, 2, 300, 900, QColor(Qt::red)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(base.valid(c.other), c.valid) << c.name;
  const YAxisRenderDepends nan{QStringLiteral("day"), kNaN, kNaN, 300, 900, std::nullopt};
  EXPECT_FALSE(nan.valid(nan));
  EXPECT_FALSE((TopTextRenderDepends{kNaN, QStringLiteral("trend")}.valid({kNaN, QStringLiteral("trend")})));
  EXPECT_FALSE((WaterMarkRenderDepends{QSizeF(kNaN, 1)}.valid({QSizeF(kNaN, 1)})));
  EXPECT_EQ(base.toString(),
            QStringLiteral("YAxisRenderDepends{type: day, min: 1, max: 2, height: 300, width: 900, gainColor: #ffff0000}"));
  EXPECT_EQ(RenderCacheManager::_getKey(RenderCacheType::yAxis, QStringLiteral("MACD")), QStringLiteral("yAxis_MACD"));
  EXPECT_EQ(toString(RenderCacheType::waterMark), QStringLiteral("RenderCacheType.waterMark"));

  // A frame whose range is NaN (a loading chart) saves nothing it could replay.
  auto caches = std::make_shared<RenderCacheManager>();
  StockCandlePainter::Inputs empty = inputsFor(listOf({}), KlineType::day);
  layoutsOf(empty, caches);
  const auto* axis = caches->getCache<YAxisCache>(RenderCacheType::yAxis);
  if (axis) EXPECT_FALSE(axis->valid(axis->depends()));
}

// Two securities over the same price range, one after the other in one chart
// (its caches kept): the second frame's pixels are a fresh chart's, for the
// price digits of another market or kind and for another previous close.
TEST(RenderCacheTest, AnotherSecurityOfTheSameRangeDrawsItsOwnAxis) {
  const auto bars = listOf(dailyCandles(40, QDate(2024, 5, 6), 12.5));
  const auto candles = [&](KlineMarket market, SecurityType kind) {
    StockCandlePainter::Inputs in = inputsFor(bars, KlineType::day);
    in.market = market;
    in.securityType = kind;
    return in;
  };
  const auto trend = [](double preClose) {
    StockCandlePainter::Inputs in = oneDayInputs();
    in.preClose = preClose;
    return in;
  };
  struct Case {
    const char* name;
    StockCandlePainter::Inputs before, after;
  };
  const Case cases[] = {
      {"three digits, then two", candles(KlineMarket::hk, SecurityType::stock), candles(KlineMarket::sh, SecurityType::stock)},
      {"two digits, then three", candles(KlineMarket::sz, SecurityType::stock), candles(KlineMarket::sz, SecurityType::etf)},
      {"another previous close", trend(10), trend(9.8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto caches = std::make_shared<RenderCacheManager>();
    StockCandlePainter::Inputs before = c.before;
    before.renderCacheManager = caches;
    (void)paintImage(before, kCanvas);
    ASSERT_NE(caches->getCache<YAxisCache>(RenderCacheType::yAxis), nullptr);
    StockCandlePainter::Inputs after = c.after;
    after.renderCacheManager = caches;
    const QImage kept = paintImage(after, kCanvas).image;
    const QImage fresh = paintImage(c.after, kCanvas).image;
    EXPECT_TRUE(kept == fresh);
    // The two frames differ at all, so the case shows something.
    EXPECT_FALSE(paintImage(c.before, kCanvas).image == fresh);
  }
}

}  // namespace

// Kept horizontal lines give the pixels the stroker gives, wherever the row
// sits within a pixel, whatever lies under it, in both target formats, under
// a fractional translation and a clip; the strip is made once.
TEST(RenderCacheTest, KeptHorizontalLinesPaintWhatTheStrokerPaints) {
  struct Pen {
    double width;
    bool antialiased;
    QColor color;
    Qt::PenCapStyle cap;
  };
  const Pen pens[] = {{0.5, false, QColor(0xdd, 0xdd, 0xdd), Qt::FlatCap},
                      {0.5, true, QColor(0x33, 0x33, 0x33, 0xcc), Qt::FlatCap},
                      {1, false, QColor(0xff, 0x66, 0x00, 0x80), Qt::SquareCap},
                      {1, true, QColor(0x11, 0x99, 0xee), Qt::FlatCap},
                      {1.2, true, QColor(0x11, 0x99, 0xee), Qt::FlatCap}};
  const double offsets[] = {0, 0.25, 0.5, 0.75, 0.3333, 3, 52.5, 47.125};
  // At device pixel ratio 1 and 2.
  for (const int ratio : {1, 2}) {
  // A background with every channel varying, so any other blend shows.
  QImage under(320 * ratio, 48 * ratio, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < under.height(); ++y) {
    for (int x = 0; x < under.width(); ++x) under.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 23 + x) & 0xff, (x * y) & 0xff));
  }
  under.setDevicePixelRatio(ratio);
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const Pen& pen : pens) {
      for (const double dx : offsets) {
        for (const double y : {10.0, 10.25, 17.5, 20.8}) {
          // A clip across the rows, or one holding them whole.
          const QRect clip = dx == 47.125 ? QRect(60, 0, 150, 48) : dx == 3 ? QRect(0, 0, 320, 48) : QRect();
          auto caches = std::make_shared<RenderCacheManager>();
          const auto paint = [&](RenderCacheManager* kept) {
            QImage image = under.convertToFormat(format);
            QPainter p(&image);
            if (!clip.isNull()) p.setClipRect(clip);
            p.translate(dx, dx == 3 ? 1 : 0.5);
            QPen stroke(pen.color);
            stroke.setWidthF(pen.width);
            stroke.setCapStyle(pen.cap);
            p.setPen(stroke);
            p.setRenderHint(QPainter::Antialiasing, pen.antialiased);
            const QLineF row[] = {QLineF(0, y, 40.4, y), QLineF(46.6, y, 90, y), QLineF(101.3, y, 230.7, y)};
            drawKeptHorizontalLines(p, kept, row, 3);
            drawKeptHorizontalLine(p, kept, QLineF(3.5, y + 12, 250, y + 12));
            const QLineF column[] = {QLineF(y + 260, 1.5, y + 260, 14.25), QLineF(y + 260, 18.75, y + 260, 40.2)};
            drawKeptVerticalLines(p, kept, column, 2);
            return image;
          };
          const QImage direct = paint(nullptr);
          const QImage kept = paint(caches.get());
          const QImage again = paint(caches.get());
          const QString at = QStringLiteral("ratio %6 format %1 width %2 aa %3 dx %4 y %5")
                                 .arg(int(format))
                                 .arg(pen.width)
                                 .arg(pen.antialiased)
                                 .arg(dx)
                                 .arg(y)
                                 .arg(ratio);
          EXPECT_EQ(kept, direct) << at.toStdString();
          EXPECT_EQ(again, direct) << at.toStdString();
          EXPECT_NE(direct, under.convertToFormat(format)) << at.toStdString();
          // Pens of at most a device pixel are kept, antialiased ones only without a clip.
          if (pen.width * ratio <= 1 && !(pen.antialiased && !clip.isNull())) {
            EXPECT_GT(caches->keptStrokeCount(), 0) << at.toStdString();
          }
        }
      }
    }
  }
  }
}
