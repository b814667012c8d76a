// The 7×24 time line at 2,000 flash news over 30 days (one in five with a
// table, 200–1,500 characters each), in a 900 × 700 window.
//
// Targets: scrolling by the wheel at 120 px a frame from the top to the end
// and back, the list's layout and paint per frame p95 < 4 ms and max < 8 ms;
// no measured entry is laid out again while it stays in view; live elements
// only within one viewport above and below the visible part; a width change
// lays out the entries in the window again in ≤ 30 ms. Between frames the
// loop runs once, as it does between two frames on screen (the list warms
// the rows just outside its window then). The HTML clean-up
// ≤ 20 µs per entry (median).
#include "app/module/utils/news/flash_news_item.h"
#include "app/module/utils/news/html_content_process.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/widgets/sticky_list/sticky_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::news;

constexpr int kItems = 2000;
constexpr int kDays = 30;
constexpr int kStep = 120;

std::vector<AllDaysItem> flashBook() {
  QRandomGenerator random(20240314);
  static const QString kSentences[] = {
      QStringLiteral("恒生指数高开0.8%，科技股领涨，腾讯控股涨2.1%，美团涨3.4%。"),
      QStringLiteral("美联储主席表示，通胀回落速度仍不足以支持年内多次降息。"),
      QStringLiteral("港交所公布，本周共有三只新股招股，合计集资约45亿港元。"),
      QStringLiteral("离岸人民币兑美元报7.2135，较上一交易日收盘上涨62个基点。"),
      QStringLiteral("A股三大指数集体收涨，沪指涨0.56%，深成指涨1.02%，创业板指涨1.35%。"),
  };
  std::vector<AllDaysItem> out;
  const qint64 newest = QDateTime(QDate(2024, 3, 14), QTime(9, 0)).toMSecsSinceEpoch();
  const qint64 span = qint64(kDays) * 24 * 3600 * 1000;
  for (int i = 0; i < kItems; ++i) {
    const int length = 200 + int(random.bounded(1300));
    QString content = QStringLiteral("<p>");
    while (content.size() < length) {
      content += kSentences[random.bounded(5)];
      if (random.bounded(4) == 0) content += QStringLiteral("</p><p>");
    }
    content += QStringLiteral("</p>");
    if (i % 5 == 0) {
      content += QStringLiteral("<table><tr><th>指数</th><th>收市</th><th>涨跌</th></tr>"
                                "<tr><td>恒指</td><td>16,720.89</td><td>+0.82%</td></tr>"
                                "<tr><td>国企</td><td>5,738.12</td><td>+1.05%</td></tr></table><p>数据来源：港交所</p>");
    }
    out.push_back({0, QString::number(100000 + i), newest - span * i / kItems, content});
  }
  return out;
}

struct TimeLine {
  QWidget window;
  StickyHeaderRefreshListview* view;

  TimeLine() {
    window.resize(900, 700);
    view = new StickyHeaderRefreshListview([](bool) -> QCoro::Task<core::ListLoadState> {
      co_return core::ListLoadState::moreAvailable;
    }, clock::defaultClock(), &window);
    view->setGeometry(window.rect());
    window.show();
    view->setMeta(AllDaysMeta{.dataList = flashBook(), .status = core::ListLoadState::moreAvailable});
    view->list()->layoutIfNeeded();
    QApplication::processEvents();
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// One frame: the step applied, the list laid out and its viewport painted.
double frame(ui::StickyListView* list, QImage& target, qreal offset) {
  QElapsedTimer timer;
  timer.start();
  list->jumpTo(offset);
  target.fill(Qt::transparent);
  list->viewport()->render(&target);
  return double(timer.nsecsElapsed()) / 1e6;
}

void BM_FlashListWheelScroll(benchmark::State& state) {
  TimeLine line;
  ui::StickyListView* list = line.view->list();
  QImage target(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> frames;
  // Frames that laid out a document in the frame, that only painted an item
  // to pixels, and that only copied pixels.
  std::vector<double> withLayout, withPaint, plain;
  int maxLive = 0;
  int outside = 0;
  int relayoutsInView = 0;
  int enteringLayouts = 0;
  for (auto _ : state) {
    frames.clear();
    // Down until the end (the extent grows as entries are measured), then back up.
    const auto pass = [&](qreal from, qreal step) {
      for (qreal y = from; step > 0 ? y <= list->maxScrollOffset() + step : y >= -step; y += step) {
        // Elements in the window before the frame, and their measure counts.
        struct Seen {
          const ui::StickyListItem* element;
          int index;
          int measures;
        };
        std::vector<Seen> before;
        for (const auto& item : list->element().renderItems()) {
          before.push_back({item->element.get(), item->index, item->element->measureCount()});
        }
        const int layoutsBefore = FlashNewsItem::documentLayouts();
        const int paintsBefore = list->itemPaints();
        frames.push_back(frame(list, target, y));
        const int painted = list->itemPaints() - paintsBefore;
        const int laidOut = FlashNewsItem::documentLayouts() - layoutsBefore;
        (laidOut > 0 ? withLayout : painted > 0 ? withPaint : plain).push_back(frames.back());
        // The loop's idle time between two frames (16 ms apart on screen).
        QCoreApplication::processEvents();
        enteringLayouts += FlashNewsItem::documentLayouts() - layoutsBefore;
        // An entry that stayed in the window (same element, same row) was not measured again.
        for (const Seen& seen : before) {
          for (const auto& item : list->element().renderItems()) {
            if (item->element.get() == seen.element && item->index == seen.index &&
                seen.element->measureCount() != seen.measures) {
              ++relayoutsInView;
            }
          }
        }
        maxLive = std::max(maxLive, list->element().liveElementCount());
        const qreal s = list->scrollOffset();
        const qreal e = list->viewport()->height();
        for (const auto& item : list->element().renderItems()) {
          if (item->bottom() < std::max<qreal>(0, s - e) || item->offset > s + 2 * e) ++outside;
        }
      }
    };
    pass(0, kStep);
    pass(list->maxScrollOffset(), -kStep);
  }
  state.counters["frames"] = double(frames.size());
  state.counters["p50_ms"] = percentile(frames, 0.5);
  state.counters["p95_ms"] = percentile(frames, 0.95);
  state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
  state.counters["relayouts_in_view"] = relayoutsInView;
  state.counters["entering_layouts"] = enteringLayouts;
  state.counters["max_live"] = maxLive;
  state.counters["outside_window"] = outside;
  state.counters["item_paints"] = list->itemPaints();
  state.counters["layout_frames"] = double(withLayout.size());
  state.counters["layout_p95_ms"] = percentile(withLayout, 0.95);
  state.counters["paint_p95_ms"] = percentile(withPaint, 0.95);
  state.counters["copy_p95_ms"] = percentile(plain, 0.95);
}
BENCHMARK(BM_FlashListWheelScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FlashListWidthChange(benchmark::State& state) {
  TimeLine line;
  ui::StickyListView* list = line.view->list();
  list->jumpTo(list->maxScrollOffset() / 2);
  int width = 900;
  for (auto _ : state) {
    width = width == 900 ? 760 : 900;
    line.window.resize(width, 700);
    line.view->setGeometry(line.window.rect());
    list->layoutIfNeeded();
    benchmark::DoNotOptimize(list->element().totalItemHeight());
  }
}
BENCHMARK(BM_FlashListWidthChange)->Unit(benchmark::kMillisecond);

void BM_HtmlContentProcess(benchmark::State& state) {
  const std::vector<AllDaysItem> book = flashBook();
  std::size_t i = 0;
  for (auto _ : state) {
    const AllDaysItem& item = book[i++ % book.size()];
    benchmark::DoNotOptimize(htmlContentProcess(item.content, item.content.contains(QStringLiteral("<table"))));
  }
}
BENCHMARK(BM_HtmlContentProcess)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
