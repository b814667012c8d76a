// The message centre's list of 1,000 messages (50 pages): one scroll step to
// the painted frame; appending a 20-message page to 980 shown; the over-long
// measurement of one card, with how often a card measures (once per width).
#include "app/module/_main/pages/message/message_card.h"
#include "app/module/_main/pages/message/message_list.h"
#include "app/providers/message_center/message_center_view_model.h"

#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main2::MessageCard;
using module::main2::MessageList;
using providers::MessageCenterViewModel;
using providers::MsgCategory;

Json messages(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(Json{{"title", "title " + std::to_string(i)},
                        {"content", std::string(i % 3 == 0 ? 600 : 80, 'x')},
                        {"publishTime", 1764552600000 + i}});
  }
  return list;
}

void showSystemList(MessageCenterViewModel& model, const Json& list) {
  model.onDataShared(Json{{"systemMessageList", list}});
  model.notifyListeners();
}

void BM_ScrollStep(benchmark::State& state) {
  MessageCenterViewModel model;
  MessageList list(MsgCategory::systemMsg, model);
  list.resize(520, 600);
  showSystemList(model, messages(1000));
  QScrollBar* bar = list.scrollArea()->verticalScrollBar();
  // The first frame lays the 1,000 cards out once.
  (void)list.scrollArea()->viewport()->grab();
  int step = 0;
  for (auto _ : state) {
    bar->setValue((step++ * 37) % std::max(1, bar->maximum()));
    benchmark::DoNotOptimize(list.scrollArea()->viewport()->grab());
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_AppendPage(benchmark::State& state) {
  MessageCenterViewModel model;
  MessageList list(MsgCategory::systemMsg, model);
  list.resize(520, 600);
  const Json all = messages(1000);
  const Json shown(all.begin(), all.begin() + 980);
  for (auto _ : state) {
    state.PauseTiming();
    showSystemList(model, shown);
    state.ResumeTiming();
    showSystemList(model, all);
  }
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMillisecond);

void BM_MeasureCard(benchmark::State& state) {
  const Json message = messages(1)[0];
  const qint64 before = MessageCard::measureCount();
  qint64 cards = 0;
  for (auto _ : state) {
    MessageCard card(message);
    card.resize(520, 200);
    benchmark::DoNotOptimize(card.overLong());
    benchmark::DoNotOptimize(card.heightForWidth(520));
    ++cards;
  }
  state.counters["measures_per_card"] = double(MessageCard::measureCount() - before) / double(std::max<qint64>(1, cards));
}
BENCHMARK(BM_MeasureCard)->Unit(benchmark::kMicrosecond);

}  // namespace
