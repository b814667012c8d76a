// The statements list as the page builds it: 13 months of 22 statements, the
// page's own month headers and statement rows, in a 650 × 456 list.
//
// Targets: the first frame (made, laid out, painted) ≤ 20 ms; a scroll frame
// (a step of the wheel, the floating header followed, the viewport painted)
// ≤ 2 ms; the floating header rebuilt only when its section or offset moves.
#include "app/module/utils/function/records/statement_list_tile.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

constexpr int kMonths = 13;
constexpr int kPerMonth = 22;
constexpr int kHeader = 36;
constexpr int kRow = 62;

std::vector<providers::StatementInfo> months() {
  std::vector<providers::StatementInfo> out;
  for (int m = 0; m < kMonths; ++m) {
    providers::StatementInfo info;
    info.month = QStringLiteral("2026-%1").arg(12 - m % 12, 2, 10, QLatin1Char('0'));
    std::vector<providers::Statements> list;
    for (int d = 0; d < kPerMonth; ++d) {
      list.push_back({d == 0 ? QStringLiteral("monthly") : QStringLiteral("daily"),
                      QStringLiteral("2026-12-%1").arg(d + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("/statement/pdf/80000001/202612%1-daily.pdf").arg(d + 1, 2, 10, QLatin1Char('0'))});
    }
    info.statements = std::move(list);
    out.push_back(std::move(info));
  }
  return out;
}

ui::GroupTableView::Inputs inputs(const std::vector<providers::StatementInfo>& data) {
  ui::GroupTableView::Inputs in;
  in.style = ui::ViewStyle::group;
  in.numberOfSections = int(data.size());
  in.numberOfRowsInSection = [&data](int s) { return int(data[std::size_t(s)].statements->size()); };
  in.sectionHeaderBuilder = [&data](ui::GroupTableView&, int s) -> ui::GroupListItemPtr {
    const QString month = *data[std::size_t(s)].month;
    return std::make_shared<ui::PaintedGroupItem>(kHeader, [month](QPainter& p, const QRect& r, const QWidget& list) {
      p.fillRect(r, list.palette().window());
      p.drawText(r.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, month);
    });
  };
  in.rowHeight = [](ui::IndexPath) { return kRow; };
  in.itemBuilder = [&data](ui::GroupTableView&, ui::IndexPath path) -> ui::GroupListItemPtr {
    return std::make_shared<module::function::StatementListTile>(
        (*data[std::size_t(path.section)].statements)[std::size_t(path.row)], path.row == 0, kRow, [] {});
  };
  return in;
}

void BM_GroupListFirstFrame(benchmark::State& state) {
  const std::vector<providers::StatementInfo> data = months();
  for (auto _ : state) {
    QWidget window;
    window.resize(650, 500);
    auto* list = new ui::GroupTableView(inputs(data), new ui::GroupListController, &window);
    list->setGeometry(0, 44, 650, 456);
    window.show();
    // The whole window rendered, as its first frame paints it.
    benchmark::DoNotOptimize(window.grab());
    benchmark::DoNotOptimize(list->builtItemCount());
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GroupListFirstFrame)->Unit(benchmark::kMillisecond);

void BM_GroupListScrollFrameWithFloatingHeader(benchmark::State& state) {
  const std::vector<providers::StatementInfo> data = months();
  QWidget window;
  window.resize(650, 500);
  auto* list = new ui::GroupTableView(inputs(data), new ui::GroupListController, &window);
  list->setGeometry(0, 44, 650, 456);
  window.show();
  QApplication::processEvents();
  ui::GroupListController& controller = *list->controller();
  int offset = 1;
  int step = 24;
  for (auto _ : state) {
    offset += step;
    if (offset >= controller.maxOffset() || offset <= 0) step = -step;
    controller.jumpTo(offset);
    benchmark::DoNotOptimize(list->grab());
  }
  state.counters["floating_rebuilds"] = double(list->floatingRebuilds());
}
BENCHMARK(BM_GroupListScrollFrameWithFloatingHeader)->Unit(benchmark::kMicrosecond);

// Pixel by pixel through the whole list: rebuilds of the floating header
// against the steps where its section or offset changed.
void BM_GroupListFloatingRebuildsOnlyOnChange(benchmark::State& state) {
  const std::vector<providers::StatementInfo> data = months();
  QWidget window;
  window.resize(650, 500);
  auto* list = new ui::GroupTableView(inputs(data), new ui::GroupListController, &window);
  list->setGeometry(0, 44, 650, 456);
  window.show();
  QApplication::processEvents();
  ui::GroupListController& controller = *list->controller();
  int changes = 0;
  int rebuilds = 0;
  for (auto _ : state) {
    controller.jumpTo(0);
    const int before = list->floatingRebuilds();
    changes = 0;
    std::pair<std::optional<int>, int> last{list->floatingSection(), list->floatingOffset()};
    for (int y = 1; y <= controller.maxOffset(); ++y) {
      controller.jumpTo(y);
      const std::pair<std::optional<int>, int> now{list->floatingSection(), list->floatingOffset()};
      changes += now != last ? 1 : 0;
      last = now;
    }
    rebuilds = list->floatingRebuilds() - before;
  }
  // One more for showing it on leaving the top.
  state.counters["changes"] = double(changes);
  state.counters["rebuilds"] = double(rebuilds);
}
BENCHMARK(BM_GroupListFloatingRebuildsOnlyOnChange)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
