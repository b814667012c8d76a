// A next page of 20 joining a category of 2,000 items in the feed model:
// the answer read, the repeat check, the new state published to a listener
// that reads it as a list does. Target: 1 ms per page (real time). The day
// rows of the 7x24 time line over 2,000 items of 30 days: target 1 ms.
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/info_page_reader.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "simulator/news_book.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::news;

constexpr qint64 kNow = 1766300000000;

// `count` page-list items with distinct ids, as the market feed writes them.
Json marketItems(int count, int idOffset) {
  Json out = Json::array();
  const QUrl web(QStringLiteral("https://127.0.0.1:9/"));
  for (int page = 1; static_cast<int>(out.size()) < count; ++page) {
    const Json p = sim::NewsBook::marketPage(Json::array({"hk"}), Json(), (page - 1) % 25 + 1, kNow, web);
    for (Json item : p["infoList"]) {
      if (static_cast<int>(out.size()) == count) break;
      item["id"] = idOffset + static_cast<int>(out.size());
      out.push_back(std::move(item));
    }
  }
  return out;
}

void BM_InfoPageOntoList(benchmark::State& state) {
  const int existing = static_cast<int>(state.range(0));
  InfoMeta current;
  current.dataList = readInfoList<InfoItem>(Json{{"infoList", marketItems(existing, 0)}}, infoItemFromJson);
  current.cursor = existing / 20;
  const Json payload{{"infoList", marketItems(20, existing)}, {"totalPage", 200}};
  HomePageModel model;
  std::size_t seen = 0;
  model.listen(&model, [&] { seen += model.store().hkStocksMeta->dataList.size(); });
  for (auto _ : state) {
    std::vector<InfoItem> items = readInfoList<InfoItem>(payload, infoItemFromJson);
    bool full = false;
    InfoMeta next;
    next.dataList = joinInfoPage(current.dataList, std::move(items), false, &full);
    next.status = full ? core::ListLoadState::noMoreData : pageListState(payload, *current.cursor + 1);
    next.cursor = *current.cursor + 1;
    next.lastUpdate = QDateTime::currentDateTime();
    model.store().hkStocksMeta = std::move(next);
  }
  benchmark::DoNotOptimize(seen);
  state.counters["items"] = static_cast<double>(model.store().hkStocksMeta->dataList.size());
}
BENCHMARK(BM_InfoPageOntoList)->Arg(1980)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AllDaysPageOntoList(benchmark::State& state) {
  const int existing = static_cast<int>(state.range(0));
  Json all = Json::array();
  Json cursor;
  while (static_cast<int>(all.size()) < existing + 20) {
    const Json page = sim::NewsBook::allDaysPage(cursor, Json(), 100, kNow);
    for (const Json& item : page["infoList"]) all.push_back(item);
    cursor = page["cursor"];
  }
  AllDaysMeta current;
  for (int i = 0; i < existing; ++i) current.dataList.push_back(allDaysItemFromJson(all[i]));
  // The next page repeats five loaded items, as a shifted cursor would.
  Json pageItems = Json::array();
  for (int i = existing - 5; i < existing + 15; ++i) pageItems.push_back(all[i]);
  const Json payload{{"infoList", pageItems}, {"cursor", 1}};
  HomePageModel model;
  std::size_t seen = 0;
  model.listen(&model, [&] { seen += model.store().allDaysMeta->dataList.size(); });
  for (auto _ : state) {
    std::vector<AllDaysItem> items = readInfoList<AllDaysItem>(payload, allDaysItemFromJson);
    bool full = false;
    AllDaysMeta next;
    next.dataList = joinAllDaysPage(current.dataList, std::move(items), false, &full);
    next.status = full ? core::ListLoadState::noMoreData : core::ListLoadState::moreAvailable;
    next.cursor = 1;
    next.lastUpdate = QDateTime::currentDateTime();
    model.store().allDaysMeta = std::move(next);
  }
  benchmark::DoNotOptimize(seen);
  state.counters["items"] = static_cast<double>(model.store().allDaysMeta->dataList.size());
}
BENCHMARK(BM_AllDaysPageOntoList)->Arg(1980)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FlashDayRows(benchmark::State& state) {
  std::vector<AllDaysItem> items;
  Json cursor;
  while (items.size() < 2000) {
    const Json page = sim::NewsBook::allDaysPage(cursor, Json(), 100, kNow);
    for (const Json& item : page["infoList"]) items.push_back(allDaysItemFromJson(item));
    cursor = page["cursor"];
  }
  items.resize(2000);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNow);
  const QString today = QStringLiteral("今天");
  std::size_t rows = 0;
  for (auto _ : state) {
    std::vector<FlashRow> built = flashRows(items, now, today);
    rows = built.size();
    benchmark::DoNotOptimize(built);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FlashDayRows)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
