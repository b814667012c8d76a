// The message centre's list of 1,000 messages (50 pages), shown offscreen at
// 520 × 600:
// - one scroll step to the painted frame, on average and the worst one
//   (target ≤ 8 ms);
// - a 20-message page appended to 980 shown, through the shared state as the
//   main window sends it, and the list's own part alone (target ≤ 3 ms);
// - the over-long measurement of one card (target ≤ 30 µs), and how often a
//   card measures across the first frame, scrolling, repaints and relayouts
//   at the same width ("measures_per_card", target exactly 1).
#include "app/module/_main/pages/message/message_card_layout.h"
#include "app/module/_main/pages/message/message_list.h"
#include "app/module/_main/pages/message/message_list_rows.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/providers/message_center/message_center_view_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main2::MessageCardLayout;
using module::main2::MessageList;
using module::main2::MessageRows;
using providers::MessageCenterViewModel;
using providers::MsgCategory;

constexpr int kWidth = 520;
constexpr int kHeight = 600;

// Every third message is long (about 15 lines at this width), the others one
// or two lines; Chinese with Latin words and numbers, as the broker sends.
Json messages(int count, int first = 0) {
  const std::string longText =
      "尊敬的客户：港股通交易日历调整，12月24日及31日半日市，交易时段为09:30-12:00。"
      "Please note the half-day trading sessions on 24 and 31 December. "
      "如有疑问，请致电客户服务热线 (852) 2345 6789 或登入 App 查询。";
  std::string big;
  for (int i = 0; i < 4; ++i) big += longText;
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) {
    list.push_back(Json{{"title", "系统通知 " + std::to_string(i)},
                        {"content", i % 3 == 0 ? big : "您的资金存入申请已处理，HKD 10,000.00 已到账。 #" + std::to_string(i)},
                        {"publishTime", 1764552600000 + i}});
  }
  return list;
}

Json shared(const Json& list) { return Json{{"systemMessageList", list}}; }

void showSystemList(MessageCenterViewModel& model, const Json& data) {
  model.onDataShared(data);
  model.notifyListeners();
}

void settle(QWidget& widget) {
  widget.resize(kWidth, kHeight);
  widget.show();
  QApplication::processEvents();
}

// A shown list starts its own first load, which finds no broker here; once
// that has ended the list is made to show its rows.
bool settleList(MessageList& list) {
  settle(list);
  QElapsedTimer waited;
  waited.start();
  while (list.status() == module::finance::LoadStatus::loading && waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  list.findChild<module::finance::LoadStatusView*>()->setStatus(module::finance::LoadStatus::success);
  QApplication::processEvents();
  return list.scrollArea()->isVisible();
}

void BM_ScrollStep(benchmark::State& state) {
  MessageCenterViewModel model;
  MessageList list(MsgCategory::systemMsg, model);
  if (!settleList(list)) state.SkipWithError("the rows are not shown");
  const qint64 before = MessageCardLayout::measureCount();
  showSystemList(model, shared(messages(1000)));
  QScrollBar* bar = list.scrollArea()->verticalScrollBar();
  QWidget* viewport = list.scrollArea()->viewport();
  (void)viewport->grab();
  int step = 0;
  qint64 worst = 0;
  QElapsedTimer frame;
  for (auto _ : state) {
    frame.start();
    // A wheel notch's worth per frame, wrapping at the end.
    bar->setValue((step++ * 120) % std::max(1, bar->maximum()));
    benchmark::DoNotOptimize(viewport->grab());
    worst = std::max(worst, frame.nsecsElapsed());
  }
  // The first pass lays out the clamped rows it reveals; later passes repaint.
  state.counters["worst_frame_ms"] = double(worst) / 1e6;
  // The same width again: relayout and repaint measure nothing.
  list.resize(kWidth, kHeight - 1);
  QApplication::processEvents();
  (void)viewport->grab();
  state.counters["measures_per_card"] = double(MessageCardLayout::measureCount() - before) / 1000.0;
  state.counters["target_ms"] = 8;
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// The whole path of a next page: the shared state takes the longer list and
// the list adds the new rows.
void BM_AppendPage(benchmark::State& state) {
  MessageCenterViewModel model;
  MessageList list(MsgCategory::systemMsg, model);
  if (!settleList(list)) state.SkipWithError("the rows are not shown");
  const Json shown = shared(messages(980));
  const Json all = shared(messages(1000));
  qint64 apply = 0;
  qint64 notify = 0;
  for (auto _ : state) {
    state.PauseTiming();
    showSystemList(model, shared(Json::array()));
    showSystemList(model, shown);
    state.ResumeTiming();
    QElapsedTimer part;
    part.start();
    model.onDataShared(all);
    apply += part.nsecsElapsed();
    part.restart();
    model.notifyListeners();
    notify += part.nsecsElapsed();
  }
  // The shared state taking the 1,000 messages, and the list's rebuild.
  const double iterations = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["shared_state_ms"] = double(apply) / 1e6 / iterations;
  state.counters["list_ms"] = double(notify) / 1e6 / iterations;
  state.counters["target_ms"] = 3;
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMillisecond);

// The list's own part of a next page: 20 rows measured and added to 980.
void BM_AppendRows(benchmark::State& state) {
  const Json first = messages(980);
  const Json page = messages(20, 980);
  std::unique_ptr<MessageRows> rows;
  for (auto _ : state) {
    state.PauseTiming();
    rows = std::make_unique<MessageRows>();
    settle(*rows);
    rows->append(first);
    state.ResumeTiming();
    rows->append(page);
    benchmark::DoNotOptimize(rows->contentHeight());
  }
  state.counters["target_ms"] = 3;
}
BENCHMARK(BM_AppendRows)->Unit(benchmark::kMillisecond);

// The over-long decision of fresh cards at the list's width; every third card
// is long. Reported per card.
void BM_MeasureCard(benchmark::State& state) {
  constexpr int kCards = 300;
  Json list = messages(kCards * 3);
  // 0: the list's mix; 1: short messages only; 2: long ones only.
  if (state.range(0) > 0) {
    Json only = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if ((i % 3 == 0) == (state.range(0) == 2)) only.push_back(list[i]);
    }
    list = only;
  }
  list.erase(list.begin() + kCards, list.end());
  std::vector<std::unique_ptr<MessageCardLayout>> cards;
  const qint64 before = MessageCardLayout::measureCount();
  qint64 measured = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cards.clear();
    for (const Json& message : list) cards.push_back(std::make_unique<MessageCardLayout>(message));
    state.ResumeTiming();
    for (const auto& card : cards) benchmark::DoNotOptimize(card->overLong(kWidth));
    state.PauseTiming();
    // Height, toggle and the repeated question measure nothing more.
    for (const auto& card : cards) {
      benchmark::DoNotOptimize(card->heightForWidth(kWidth));
      benchmark::DoNotOptimize(card->overLong(kWidth));
    }
    measured += kCards;
    state.ResumeTiming();
  }
  state.counters["per_card"] = benchmark::Counter(double(measured), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["measures_per_card"] = double(MessageCardLayout::measureCount() - before) / double(std::max<qint64>(1, measured));
  state.counters["target_us"] = 30;
}
BENCHMARK(BM_MeasureCard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
