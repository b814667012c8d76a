// Whole frames painted into images in both themes, read back by pixel: a
// candle chart with MA and four panes, a Hong Kong one-day chart, a frame with
// the cross-line panel; and from the recording device: five-day lines broken
// between days, stacked trade markers, MA values left out; the chart's own
// colours over either theme's ground.
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_indicator_renderer.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"
#include "app_theme/on_fill_style.h"
#include "kline_fixture.h"
#include "support/pixel_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

const QSize kCanvasRender(1200, 900);

struct ThemeCase {
  const char* name;
  bool dark;
  bool reverse;
  [[nodiscard]] KLineTheme theme() const { return dark ? darkTheme(reverse) : lightTheme(reverse); }
};
const ThemeCase kThemes[] = {{"light", false, false}, {"light swapped", false, true}, {"dark", true, false},
                             {"dark swapped", true, true}};

// 135 trading days with every record the candle panes draw.
std::vector<KlineVO> candlesWithRecords() {
  std::vector<KlineVO> bars = dailyCandles(135, QDate(2023, 6, 1));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    KlineVO& b = bars[i];
    const double x = double(i);
    // Above every high, so the lines cross no body.
    for (int p : {5, 10, 20}) b.ma.set(p, b.high + 2 + std::sin(x * 0.1 + p));
    for (int p : {5, 10, 20}) b.volumeMa.set(p, 1.2e6 + std::cos(x * 0.1 + p) * 1e5);
    b.macd = MACD{.diff = std::sin(x * 0.2), .dea = std::sin(x * 0.2 - 0.3), .macd = std::sin(x * 0.2) * 0.8};
    b.kdj = KDJ{50 + 30 * std::sin(x * 0.3), 50 + 20 * std::sin(x * 0.3), 50 + 40 * std::sin(x * 0.3)};
    b.rsi = RSI{50 + 20 * std::sin(x * 0.25), 50 + 15 * std::sin(x * 0.2), 50 + 10 * std::sin(x * 0.15)};
  }
  return bars;
}

// The first visible bar matching `pred` with a body at least `minHeight` high.
template <class Pred>
int findBar(const StockCandlePainter& painter, double minHeight, Pred pred) {
  const auto visible = painter.visibleData();
  for (std::size_t i = 1; i < visible.size(); ++i) {
    if (pred(*visible[i]) && painter.mainRenderer().getElementHeight(*visible[i]) >= minHeight) return int(i);
  }
  return -1;
}

TEST(KLineRenderTest, CandleChartWithPanesInBothThemes) {
  const auto data = listOf(candlesWithRecords());
  QColor fallBody[2];
  for (const ThemeCase& t : kThemes) {
    StockCandlePainter::Inputs in = inputsFor(data, KlineType::day, t.theme());
    in.elementStyle = ElementStyle::hollow;
    in.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::KDJ,
                              SecondaryIndicator::RSI};
    StockCandlePainter painter(std::move(in));
    const PaintedImage image = paintImage(painter, kCanvasRender);
    const KLineTheme& theme = painter.theme();
    const StockMainRenderer& main = painter.mainRenderer();
    const double w = painter.yAxisWidth();
    const double bodyWidth = painter.elementWidth() - painter.elementGap();

    // A falling candle: a filled body in the fall colour.
    const int falling = findBar(painter, 8, [](const KlineVO& b) { return b.isLoss(); });
    ASSERT_GE(falling, 0) << t.name;
    const KlineVO& down = *painter.visibleData()[std::size_t(falling)];
    const double fx = w + painter.indexToElementLeft(falling) + bodyWidth / 2;
    const double fy = main.getElementTop(down) + main.getElementHeight(down) / 2;
    EXPECT_EQ(image.at(fx, fy), theme.fallColor) << t.name;
    if (!t.dark) fallBody[t.reverse ? 1 : 0] = image.at(fx, fy);

    // A rising candle, hollow: its outline in the rise colour around the background.
    const int rising = findBar(painter, 8, [](const KlineVO& b) { return b.isGain(); });
    ASSERT_GE(rising, 0) << t.name;
    const KlineVO& up = *painter.visibleData()[std::size_t(rising)];
    const double left = w + painter.indexToElementLeft(rising);
    const double uy = main.getElementTop(up) + main.getElementHeight(up) / 2;
    EXPECT_EQ(image.at(left + bodyWidth / 2, uy), theme.backgroundColor) << t.name;
    bool outline = false;
    for (double x = left - 1; x <= left + 2; x += 0.5) outline = outline || image.at(x, uy) == theme.riseColor;
    EXPECT_TRUE(outline) << t.name;

    // Every pane lies on the chart's background, below the main area.
    for (const auto& pane : painter.indicatorRenderers()) {
      EXPECT_GT(pane->indicatorTop(), painter.mainHeight());
      if (pane->indicator() == SecondaryIndicator::MAVOL) continue;
      int background = 0;
      int total = 0;
      for (double y = pane->topY(); y < pane->bottomY(); y += 1, ++total) {
        background += image.at(w + painter.chartSize().width() / 2 + 0.5, y) == theme.backgroundColor;
      }
      EXPECT_GT(background, total / 2) << t.name << " " << nameOf(pane->indicator()).toStdString();
    }
    // A volume bar of the falling candle in its colour.
    const StockIndicatorRenderer& volume = *painter.indicatorRenderers().front();
    EXPECT_EQ(image.at(fx, volume.bottomY() - 1), theme.fallColor) << t.name;
  }
  // Swapping rise and fall swaps the probed body colours.
  EXPECT_EQ(fallBody[0], lightTheme().fallColor);
  EXPECT_EQ(fallBody[1], lightTheme().riseColor);
}

TEST(KLineRenderTest, HongKongOneDayInBothThemes) {
  for (const ThemeCase& t : kThemes) {
    if (t.reverse) continue;
    std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
    for (std::size_t i = 0; i < day.size(); ++i) {
      day[i].price = 10 + 0.4 * std::sin(double(i) / 40);
      day[i].avgPrice = 10 + 0.1 * std::sin(double(i) / 40);
    }
    StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend, t.theme());
    in.preClose = 10;
    in.secondaryIndicators = {SecondaryIndicator::MAVOL};
    StockCandlePainter painter(std::move(in));
    const PaintedImage image = paintImage(painter, kCanvasRender);
    const KLineTheme& theme = painter.theme();
    const StockMainRenderer& main = painter.mainRenderer();
    const double w = painter.yAxisWidth();
    // Under the line at its highest point the mountain tints the background.
    const int peak = 63;  // sin reaches 1 near minute 63
    const double x = w + painter.elementCenter(peak);
    const double lineY = main.toCanvasY(day[peak].price);
    EXPECT_NE(image.at(x, lineY + 15), theme.backgroundColor) << t.name;
    EXPECT_EQ(image.at(x, lineY - 15), theme.backgroundColor) << t.name;
    // The line itself is drawn in its blue.
    bool line = false;
    for (double y = lineY - 1.5; y <= lineY + 1.5; y += 0.5) {
      const QColor c = image.at(x, y);
      line = line || (c.blue() > c.red() + 80 && c.blue() > 150);
    }
    EXPECT_TRUE(line) << t.name;
    // The previous-close line is dashed: where the price runs below it (no
    // mountain behind), some of its row is drawn and some not.
    const double closeY = main.toCanvasY(10);
    int drawn = 0;
    int total = 0;
    for (double px = w + painter.elementCenter(160); px < w + painter.elementCenter(200); px += 1, ++total) {
      drawn += image.at(px, closeY) != theme.backgroundColor;
    }
    EXPECT_GT(drawn, total / 4) << t.name;
    EXPECT_LT(drawn, total * 9 / 10) << t.name;
    // Volume bars stand on the pane's bottom in a rise, fall or flat colour.
    const StockIndicatorRenderer& volume = *painter.indicatorRenderers().front();
    const QColor bar = image.at(w + painter.elementCenter(100), volume.bottomY() - 1);
    EXPECT_TRUE(bar == theme.riseColor || bar == theme.fallColor || bar == theme.flatColor) << t.name;
  }
}

TEST(KLineRenderTest, CrossLinePanelInBothThemes) {
  const auto data = listOf(candlesWithRecords());
  for (const ThemeCase& t : kThemes) {
    if (t.reverse) continue;
    StockCandlePainter::Inputs in = inputsFor(data, KlineType::day, t.theme());
    in.showCrossLine = true;
    in.crossLineX = 200;
    in.crossLineY = 300;
    StockCandlePainter painter(std::move(in));
    const PaintedImage image = paintImage(painter, kCanvasRender);
    const KLineTheme& theme = painter.theme();
    // Cross line on the left: the panel keeps to the right, 2 from the plot's edge.
    const double w = painter.yAxisWidth();
    const double right = w + painter.chartSize().width() - 2;
    const double top = painter.mainRenderer().gridTopY() + 2;
    const QColor expected = withOpacity(theme.crossLinePanelColor, 0.9);
    const QColor inside = image.at(right - 4, top + 4);
    EXPECT_NEAR(inside.red(), expected.red() * 0.9 + theme.backgroundColor.red() * 0.1, 3) << t.name;
    EXPECT_NEAR(inside.blue(), expected.blue() * 0.9 + theme.backgroundColor.blue() * 0.1, 3) << t.name;
  }
}

// The largest difference of one channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      largest = std::max({largest, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                          std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
    }
  }
  return largest;
}

TEST(KLineRenderTest, CrossLineFramesReuseTheKeptBase) {
  std::vector<KlineVO> bars = candlesWithRecords();
  const auto data = listOf(bars);
  struct Case {
    const char* name;
    bool dark;
    double dpr;
  };
  for (const Case& c : {Case{"light", false, 1}, Case{"dark", true, 1}, Case{"light at 2", false, 2}}) {
    const auto inputs = [&](std::shared_ptr<const KlineList> list, int slot, std::shared_ptr<RenderCacheManager> caches) {
      StockCandlePainter::Inputs in = inputsFor(std::move(list), KlineType::day, c.dark ? darkTheme() : lightTheme());
      in.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::KDJ};
      in.showCrossLine = true;
      in.crossLineX = 80 + slot * 7.5;
      in.crossLineY = 250 + slot;
      in.renderCacheManager = std::move(caches);
      return in;
    };
    auto caches = std::make_shared<RenderCacheManager>();
    // The first frame is drawn directly; the first repeat keeps its base.
    paintImage(inputs(data, 10, caches), kCanvasRender, c.dpr);
    paintImage(inputs(data, 20, caches), kCanvasRender, c.dpr);
    const BaseLayerCache* kept = caches->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
    ASSERT_TRUE(kept && !kept->data().image.isNull()) << c.name;
    EXPECT_EQ(kept->data().image.devicePixelRatio(), c.dpr) << c.name;

    // Moving the cross line draws no bar and lays out no axis: the kept base is
    // blitted, and the frame matches one painted without any cache.
    for (int slot : {40, 120}) {
      const long long before = textLayoutCount();
      const PaintedImage moved = paintImage(inputs(data, slot, caches), kCanvasRender, c.dpr);
      const long long layouts = textLayoutCount() - before;
      EXPECT_EQ(caches->getCache<BaseLayerCache>(RenderCacheType::baseLayer), kept) << c.name << slot;
      const PaintedImage direct = paintImage(inputs(data, slot, nullptr), kCanvasRender, c.dpr);
      EXPECT_LE(largestDifference(moved.image, direct.image), 2) << c.name << slot;
      // Without a cache the axes are laid out again; with the kept base only the legends and the panel.
      const long long uncachedBefore = textLayoutCount();
      paintImage(inputs(data, slot, nullptr), kCanvasRender, c.dpr);
      EXPECT_LT(layouts, textLayoutCount() - uncachedBefore) << c.name << slot;
    }

    // Back on a slot shown before: the legends and bubbles are kept texts too.
    const long long before = textLayoutCount();
    paintImage(inputs(data, 40, caches), kCanvasRender, c.dpr);
    EXPECT_EQ(textLayoutCount() - before, 0) << c.name;

    // A new last bar (a live update) draws the base again.
    bars.back().close += 1;
    bars.back().high += 1;
    const auto ticked = listOf(bars);
    const PaintedImage updated = paintImage(inputs(ticked, 40, caches), kCanvasRender, c.dpr);
    const BaseLayerCache* after = caches->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->depends().data, ticked) << c.name;
    EXPECT_EQ(largestDifference(updated.image, paintImage(inputs(ticked, 40, nullptr), kCanvasRender, c.dpr).image), 0)
        << c.name;
  }
}

// A live chart's pushes replace the newest bar. While the main scale holds,
// the push's own frame patches the kept opaque image where the bar, a pane
// whose scale moved and the latest-price lines lie, and the next frame of
// the same bars (a cross-line move) blits it. Either frame is the one a
// freshly kept base gives and the one drawn without any cache. A push that
// moves the main scale is drawn directly and its repeat keeps a new image; a
// transparent one is never patched.
TEST(KLineRenderTest, PushesOnTheNewestBarPatchTheKeptBase) {
  const std::vector<KlineVO> bars = candlesWithRecords();
  const auto loaded = listOf(bars);
  const std::size_t at = bars.size() - 1;
  struct Case {
    const char* name;
    bool dark;
    bool filled;
    double dpr;
  };
  struct Tick {
    const char* name;
    double close;
    double macd;
    bool patched;
  };
  const KlineVO& newest = bars.back();
  // Within the main range; then a MACD bar past the pane's range (that pane
  // repaints whole); then a close above every high (the main scale moves).
  const Tick ticks[] = {{"close up", newest.close + 0.05, newest.macd->macd, true},
                        {"close down", newest.close - 0.07, newest.macd->macd, true},
                        {"macd past its pane", newest.close, 9.0, true},
                        {"close above the range", newest.high + 40, 9.0, false}};
  for (const Case& c : {Case{"light", false, false, 1}, Case{"dark filled", true, true, 1},
                        Case{"light filled at 2", false, true, 2}, Case{"dark filled at 2", true, true, 2},
                        Case{"dark at 2", true, false, 2}}) {
    const KLineTheme theme = c.dark ? darkTheme() : lightTheme();
    const auto inputs = [&](KlineBarsPtr list, std::shared_ptr<RenderCacheManager> caches) {
      StockCandlePainter::Inputs in = inputsFor(list, KlineType::day, theme);
      in.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::KDJ};
      in.latestKline = list->back();
      in.backgroundFilled = c.filled;
      in.renderCacheManager = std::move(caches);
      return in;
    };
    const auto paint = [&](KlineBarsPtr list, std::shared_ptr<RenderCacheManager> caches) {
      PaintedImage out{QImage(QSize(int(kCanvasRender.width() * c.dpr), int(kCanvasRender.height() * c.dpr)),
                              QImage::Format_ARGB32_Premultiplied)};
      out.image.setDevicePixelRatio(c.dpr);
      out.image.fill(theme.backgroundColor);
      QPainter p(&out.image);
      StockCandlePainter painter(inputs(std::move(list), std::move(caches)));
      painter.paint(p, QSizeF(kCanvasRender));
      return out.image;
    };
    auto caches = std::make_shared<RenderCacheManager>();
    KlineBarsPtr shown = std::make_shared<const KlineBars>(loaded);
    paint(shown, caches);
    paint(shown, caches);
    for (const Tick& t : ticks) {
      KlineVO bar = newest;
      bar.close = t.close;
      bar.high = std::max(bar.high, t.close);
      bar.macd->macd = t.macd;
      shown = std::make_shared<const KlineBars>(
          shown->withTail(at, {std::make_shared<const KlineVO>(std::move(bar))}));
      const QImage direct = paint(shown, nullptr);
      const qsizetype patches = caches->basePatchCount();
      const QImage pushed = paint(shown, caches);
      EXPECT_EQ(caches->basePatchCount() - patches, t.patched && c.filled ? 1 : 0) << c.name << " " << t.name;
      EXPECT_EQ(largestDifference(pushed, direct), 0) << c.name << " " << t.name;
      const QImage repeated = paint(shown, caches);
      const BaseLayerCache* kept = caches->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
      ASSERT_TRUE(kept && kept->hasImage()) << c.name << " " << t.name;
      EXPECT_EQ(caches->basePatchCount() - patches, t.patched && c.filled ? 1 : 0) << c.name << " " << t.name;
      auto fresh = std::make_shared<RenderCacheManager>();
      paint(shown, fresh);
      const QImage freshlyKept = paint(shown, fresh);
      EXPECT_LE(largestDifference(pushed, freshlyKept), c.filled ? 0 : 2) << c.name << " " << t.name;
      EXPECT_EQ(largestDifference(repeated, freshlyKept), 0) << c.name << " " << t.name;
      EXPECT_LE(largestDifference(repeated, direct), c.filled ? 0 : 2) << c.name << " " << t.name;
    }
  }
}

// The chart leaves the ground unfilled where the base comes from an opaque
// kept image (blitted, patched after a push, kept afresh on a repeat). Over a
// target holding another colour, every frame of a session (moves, pushes, a
// scroll and its repeat) equals one drawn with no cache over the ground; a
// repeat after a scroll draws into the image the scroll left.
TEST(KLineRenderTest, AFrameLeftUnfilledUnderTheKeptImageEqualsOneDrawnWithNoCache) {
  const std::vector<KlineVO> bars = candlesWithRecords();
  const std::size_t at = bars.size() - 1;
  struct Step {
    const char* name;
    int slot;
    int start;
    double close;
    bool covered;
  };
  const double close = bars.back().close;
  const Step steps[] = {{"first", 10, 5, close, false},         {"repeat", 20, 5, close, true},
                        {"move", 40, 5, close, true},           {"push", 40, 5, close + 0.05, true},
                        {"push again", 40, 5, close - 0.04, true}, {"scroll", 40, 4, close - 0.04, false},
                        {"scroll repeat", 60, 4, close - 0.04, true}};
  for (const bool dark : {false, true}) {
    for (const double dpr : {1.0, 2.0}) {
      const KLineTheme theme = dark ? darkTheme() : lightTheme();
      const auto inputs = [&](KlineBarsPtr list, const Step& step, std::shared_ptr<RenderCacheManager> caches) {
        StockCandlePainter::Inputs in = inputsFor(list, KlineType::day, theme);
        in.startIndex = step.start;
        in.endIndex = int(bars.size());
        in.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::KDJ};
        in.latestKline = list->back();
        in.backgroundFilled = true;
        in.showCrossLine = true;
        in.crossLineX = 80 + step.slot * 7.5;
        in.crossLineY = 250 + step.slot;
        in.renderCacheManager = std::move(caches);
        return in;
      };
      const QSize pixels(int(kCanvasRender.width() * dpr), int(kCanvasRender.height() * dpr));
      const auto direct = [&](KlineBarsPtr list, const Step& step) {
        QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
        out.setDevicePixelRatio(dpr);
        out.fill(theme.backgroundColor);
        QPainter p(&out);
        StockCandlePainter painter(inputs(std::move(list), step, nullptr));
        painter.paint(p, QSizeF(kCanvasRender));
        return out;
      };
      // The same session with the ground always filled, as before: the
      // frames must not differ by a pixel.
      auto caches = std::make_shared<RenderCacheManager>();
      auto filledCaches = std::make_shared<RenderCacheManager>();
      const auto paint = [&](QImage& target, KlineBarsPtr list, const Step& step,
                             std::shared_ptr<RenderCacheManager> session, bool alwaysFill) {
        target = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(dpr);
        target.fill(QColor(255, 0, 255));
        QPainter p(&target);
        StockCandlePainter painter(inputs(std::move(list), step, std::move(session)));
        const QSizeF size(kCanvasRender);
        painter.prepareToDraw(p, size);
        const bool covered = painter.coversGround(p, size);
        if (!covered || alwaysFill) p.fillRect(QRectF(QPointF(0, 0), size), theme.backgroundColor);
        painter.drawBaseLayer(p, size);
        painter.drawLegends(p, size);
        painter.drawCrossLine(p, size);
        return covered;
      };
      KlineBarsPtr shown = std::make_shared<const KlineBars>(listOf(bars));
      const uchar* scrolledBits = nullptr;
      for (const Step& step : steps) {
        const std::string name = std::string(dark ? "dark " : "light ") + std::to_string(int(dpr)) + " " + step.name;
        if (step.close != shown->back()->close) {
          KlineVO bar = *shown->back();
          bar.close = step.close;
          shown = std::make_shared<const KlineBars>(shown->withTail(at, {std::make_shared<const KlineVO>(std::move(bar))}));
        }
        QImage target;
        QImage filled;
        EXPECT_EQ(paint(target, shown, step, caches, false), step.covered) << name;
        paint(filled, shown, step, filledCaches, true);
        EXPECT_EQ(largestDifference(target, filled), 0) << name;
        // The kept legends and panel blend as the existing cross-line frames do.
        EXPECT_LE(largestDifference(target, direct(shown, step)), 2) << name;
        const BaseLayerCache* kept = caches->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
        ASSERT_NE(kept, nullptr) << name;
        EXPECT_TRUE(kept->hasImage() || !step.covered) << name;
        // The scroll is drawn directly and leaves the last image in the entry.
        if (std::string(step.name) == "scroll") scrolledBits = kept->data().image.constBits();
        if (std::string(step.name) == "scroll repeat") {
          EXPECT_NE(scrolledBits, nullptr) << name;
          EXPECT_EQ(kept->data().image.constBits(), scrolledBits) << name;
        }
      }
    }
  }
}

// The same for a one-day chart: the mountain under the line and the average
// line follow the newest minute, within its columns and the price lines;
// each of three pushes patches the image on its own frame.
TEST(KLineRenderTest, PushesOnTheNewestMinutePatchTheKeptBase) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  day.resize(200);
  for (std::size_t i = 0; i < day.size(); ++i) {
    day[i].price = 10 + 0.4 * std::sin(double(i) / 40);
    day[i].avgPrice = 10 + 0.1 * std::sin(double(i) / 40);
  }
  const auto loaded = listOf(day);
  for (const bool dark : {false, true}) {
    const KLineTheme theme = dark ? darkTheme() : lightTheme();
    const auto paint = [&](KlineBarsPtr list, std::shared_ptr<RenderCacheManager> caches) {
      StockCandlePainter::Inputs in = inputsFor(list, KlineType::trend, theme);
      in.preClose = 10;
      in.secondaryIndicators = {SecondaryIndicator::MAVOL};
      in.latestKline = list->back();
      in.backgroundFilled = true;
      in.renderCacheManager = std::move(caches);
      QImage out(QSize(kCanvasRender.width() * 2, kCanvasRender.height() * 2), QImage::Format_ARGB32_Premultiplied);
      out.setDevicePixelRatio(2);
      out.fill(theme.backgroundColor);
      QPainter p(&out);
      StockCandlePainter painter(std::move(in));
      painter.paint(p, QSizeF(kCanvasRender));
      return out;
    };
    auto caches = std::make_shared<RenderCacheManager>();
    KlineBarsPtr shown = std::make_shared<const KlineBars>(loaded);
    paint(shown, caches);
    paint(shown, caches);
    for (const double step : {0.02, -0.03, 0.01}) {
      KlineVO minute = *shown->back();
      minute.price += step;
      minute.close = minute.price;
      minute.avgPrice += step / 4;
      minute.volume += 500;
      shown = std::make_shared<const KlineBars>(
          shown->withTail(day.size() - 1, {std::make_shared<const KlineVO>(std::move(minute))}));
      EXPECT_EQ(largestDifference(paint(shown, caches), paint(shown, nullptr)), 0) << dark << " " << step;
    }
    const QImage patched = paint(shown, caches);
    const BaseLayerCache* kept = caches->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
    ASSERT_TRUE(kept && kept->hasImage());
    EXPECT_EQ(caches->basePatchCount(), 3) << dark;
    EXPECT_EQ(largestDifference(patched, paint(shown, nullptr)), 0) << dark;
  }
}

// The grid's rows blended from kept strips give the frame the rows stroked
// directly give it: the first frame (drawn directly), the first repeat (its
// base kept) and the next (the kept base blitted), in both themes.
TEST(KLineRenderTest, KeptGridRowsPaintTheSameFrames) {
  const auto data = listOf(candlesWithRecords());
  for (const ThemeCase& t : kThemes) {
    const auto inputs = [&](std::shared_ptr<RenderCacheManager> caches) {
      StockCandlePainter::Inputs in = inputsFor(data, KlineType::day, t.theme());
      in.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::KDJ,
                                SecondaryIndicator::RSI};
      in.preClose = data->at(100)->close;
      in.renderCacheManager = std::move(caches);
      return in;
    };
    auto kept = std::make_shared<RenderCacheManager>();
    auto stroked = std::make_shared<RenderCacheManager>();
    stroked->setStrokesKept(false);
    for (int frame = 0; frame < 3; ++frame) {
      const QImage direct = paintImage(inputs(stroked), kCanvasRender).image;
      EXPECT_EQ(largestDifference(paintImage(inputs(kept), kCanvasRender).image, direct), 0) << t.name << " " << frame;
    }
  }
}

TEST(KLineRenderTest, FiveDayLinesBreakBetweenDays) {
  std::vector<KlineVO> days;
  for (int d = 0; d < 3; ++d) {
    const auto one = oneDay(KlineMarket::hk, QDate(2024, 3, 4).addDays(d), 10);
    days.insert(days.end(), one.begin(), one.end());
  }
  StockCandlePainter painter(inputsFor(listOf(days), KlineType::trend5));
  const Recorded r = record(painter, kCanvasRender);
  int lines = 0;
  for (const auto& p : r.polylines) {
    if (p.color != QColor(0xFF007AFF) || p.points.size() < 100) continue;
    ++lines;
    // No line runs past a day's last slot.
    EXPECT_LT(p.points.last().x() - p.points.first().x(), 331 * painter.elementWidth()) << lines;
  }
  EXPECT_EQ(lines, 3);
  // Pixel probe halfway between the last point of day one and the first of day two: no line there.
  StockCandlePainter::Inputs in = inputsFor(listOf(days), KlineType::trend5);
  in.showPreCloseLine = false;
  StockCandlePainter image(std::move(in));
  const PaintedImage painted = paintImage(image, kCanvasRender);
  const double x = image.yAxisWidth() + (image.elementCenter(330) + image.elementCenter(331)) / 2;
  const double y = (image.mainRenderer().toCanvasY(days[330].price) + image.mainRenderer().toCanvasY(days[331].price)) / 2;
  EXPECT_NE(painted.at(x, y), QColor(0xFF007AFF));
}

TEST(KLineRenderTest, MarkersAndMovingAverages) {
  std::vector<KlineVO> bars = dailyCandles(12, QDate(2024, 1, 2));
  // Two markers on neighbouring bars of one price: the second stacks 11 above.
  for (int i : {5, 6}) {
    bars[std::size_t(i)].open = 100;
    bars[std::size_t(i)].close = 101;
    bars[std::size_t(i)].high = 102;
    bars[std::size_t(i)].low = 99;
  }
  bars[5].bstPoint = BSTPointVO{.orderSide = QStringLiteral("B")};
  bars[6].bstPoint = BSTPointVO{.orderSide = QStringLiteral("S")};
  // MA5 missing as 0 on one bar and far outside the range on another.
  for (std::size_t i = 0; i < bars.size(); ++i) bars[i].ma.set(5, bars[i].close);
  bars[3].ma.set(5, 0);
  bars[8].ma.set(5, 1e6);
  // 28 wide slots in a narrow chart, so that the two markers come closer than 10.
  StockCandlePainter::Inputs in = inputsFor(listOf(bars), KlineType::day);
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, QSize(120 + 12 * 8, 600));
  std::vector<QRectF> markers;
  for (const DrawnShape& s : r.shapes) {
    if (s.ellipse && std::abs(s.bounds.width() - 10) < 1e-6) markers.push_back(s.bounds);
  }
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_NEAR(markers[1].center().y(), markers[0].center().y() - 11, 1e-6);
  EXPECT_TRUE(r.hasText(QStringLiteral("B")));
  EXPECT_TRUE(r.hasText(QStringLiteral("S")));

  int ma5 = 0;
  for (const auto& p : r.polylines) {
    if (p.color == QColor(0xFFF1922E) && p.points.size() > 2) ma5 = int(p.points.size());
  }
  EXPECT_EQ(ma5, 10);
}

// `colour` laid over the opaque `ground` as the chart's painter blends it.
QColor laidOverGround(const QColor& ground, const QColor& colour) {
  QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
  one.fill(ground);
  QPainter(&one).fillRect(QRect(0, 0, 1, 1), colour);
  return one.pixelColor(0, 0);
}

// The colours the chart keeps in every theme, over each theme's ground: the
// trade markers' discs and letters, the EMA lines, and on a time-sharing chart
// the average-price line and the cross line's dot.
TEST(KLineRenderTest, TheChartsOwnColoursLandOnEitherThemesGround) {
  struct Marker {
    std::size_t bar;
    const char* side;
    QRgb colour;
  };
  const Marker markers[] = {{30, "B", KLineChartStyle::buyPoint},
                            {60, "S", KLineChartStyle::salePoint},
                            {90, "T", KLineChartStyle::bySalePoint}};
  std::vector<KlineVO> bars = candlesWithRecords();
  for (const Marker& m : markers) bars[m.bar].bstPoint = BSTPointVO{.orderSide = QString::fromLatin1(m.side)};
  // Below every low, so the lines cross no body.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    for (int p : {5, 10, 20, 60}) bars[i].ema.set(p, bars[i].low - 3 - 2 * std::sin(double(i) * 0.1 + p));
  }
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 5, 29), 10);
  for (std::size_t i = 0; i < day.size(); ++i) {
    day[i].price = 10 + 0.4 * std::sin(double(i) / 40);
    day[i].avgPrice = 10 + 0.1 * std::sin(double(i) / 40);
  }
  for (const ThemeCase& t : kThemes) {
    if (t.reverse) continue;
    StockCandlePainter::Inputs in = inputsFor(listOf(bars), KlineType::day, t.theme());
    in.mainIndicator = MainIndicator::EMA;
    in.showLatestPriceLine = false;
    StockCandlePainter candles(std::move(in));
    const Recorded drawn = record(candles, kCanvasRender);
    const PaintedImage image = paintImage(candles, kCanvasRender);
    const QColor ground = candles.theme().backgroundColor;
    std::vector<QRectF> discs;
    for (const DrawnShape& s : drawn.shapes) {
      if (s.ellipse && std::abs(s.bounds.width() - 10) < 1e-6) discs.push_back(s.bounds);
    }
    std::sort(discs.begin(), discs.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    ASSERT_EQ(discs.size(), 3u) << t.name;
    for (std::size_t i = 0; i < 3; ++i) {
      const QColor disc = laidOverGround(ground, withOpacity(QColor::fromRgba(markers[i].colour), 0.9));
      EXPECT_GT(qorvi::test::countNear(image.image, discs[i].toAlignedRect(), disc, 6), 30) << t.name << markers[i].side;
      const auto letter = drawn.firstText(QString::fromLatin1(markers[i].side));
      ASSERT_TRUE(letter) << t.name << markers[i].side;
      EXPECT_EQ(letter->color, qorvi::theme::onFillStyle().ink) << t.name << markers[i].side;
    }
    const QRect main(int(candles.yAxisWidth()), 0, int(candles.chartSize().width()), int(candles.mainHeight()));
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_GT(qorvi::test::countNear(image.image, main, QColor::fromRgba(KLineChartStyle::ema[k]), 30), 40)
          << t.name << " EMA " << k;
    }

    StockCandlePainter::Inputs trendIn = inputsFor(listOf(day), KlineType::trend, t.theme());
    trendIn.preClose = 10;
    trendIn.showLatestPriceLine = false;
    trendIn.showCrossLine = true;
    trendIn.crossLineX = 600;
    trendIn.crossLineY = 30;
    StockCandlePainter trend(std::move(trendIn));
    const Recorded trendDrawn = record(trend, kCanvasRender);
    const PaintedImage trendImage = paintImage(trend, kCanvasRender);
    // The cross line's dot on the price, and the average line's own dot.
    std::vector<QRgb> dots;
    for (const DrawnShape& s : trendDrawn.shapes) {
      if (s.ellipse && std::abs(s.bounds.width() - 4) < 1e-6) dots.push_back(s.brush.rgba());
    }
    std::sort(dots.begin(), dots.end());
    EXPECT_EQ(dots, (std::vector<QRgb>{KLineChartStyle::trendCrossDot, KLineChartStyle::averagePrice})) << t.name;
    const QRect trendMain(int(trend.yAxisWidth()), 0, int(trend.chartSize().width()), int(trend.mainHeight()));
    EXPECT_GT(qorvi::test::countNear(trendImage.image, trendMain, QColor::fromRgba(KLineChartStyle::averagePrice), 90),
              80)
        << t.name;
  }
}

}  // namespace
