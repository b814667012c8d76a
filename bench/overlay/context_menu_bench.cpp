// What a right-click costs before anything paints: the context menu's
// geometry (title measuring, entry and sub-panel sizes, placement) for a
// menu of 50 entries, some with sub-panels of watchlist groups.
#include "app/widgets/menu/dt_menu_config.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi::menu;

std::vector<DTMenuItem> fiftyEntries() {
  std::vector<DTMenuItem> items;
  for (int i = 0; i < 50; ++i) {
    DTMenuItem item;
    item.title = QStringLiteral("委托明细 %1").arg(i);
    if (i % 10 == 0) {
      std::vector<DTMenuSubItem> subs;
      for (int g = 0; g < 12; ++g) {
        DTMenuSubItem sub;
        sub.title = QStringLiteral("自选分组 %1").arg(g);
        sub.dividerBottom = g == 0;
        subs.push_back(sub);
      }
      item.subItems = std::move(subs);
      item.subItemColumnCount = 2;
    }
    items.push_back(std::move(item));
  }
  return items;
}

void BM_ContextMenuGeometry50Entries(benchmark::State& state) {
  const std::vector<DTMenuItem> source = fiftyEntries();
  for (auto _ : state) {
    std::vector<DTMenuItem> items = source;
    DTMenuOptions options;
    options.isItemSelectEnable = true;
    DTMenuConfig config(std::move(items), options);
    DTMenuPlacementInput in;
    in.window = QSizeF(1440, 860);
    in.point = QPointF(1300, 700);
    in.maxDisplayWidth = DTMenuConfig::getMaxDisplayWidth(config.items());
    in.maxDisplayHeight = config.maxDisplayHeight();
    in.mainPanelHeight = config.mainPanelHeight();
    in.menuWidth = config.menuWidth();
    benchmark::DoNotOptimize(placeDTMenu(in));
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_ContextMenuGeometry50Entries);

}  // namespace
