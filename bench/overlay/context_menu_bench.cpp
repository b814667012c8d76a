// What a right-click costs: the context menu's geometry (title measuring,
// entry and sub-panel sizes, placement) for a menu of 50 entries, some with
// sub-panels of watchlist groups; then laying out its painted rows, painting
// the open menu, and hit-testing the pointer as it moves.
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/menu/dt_menu_layout.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QImage>
#include <QPainter>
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

DTMenuConfig fiftyEntryConfig() {
  DTMenuOptions options;
  options.isItemSelectEnable = true;
  return DTMenuConfig(fiftyEntries(), options);
}

void BM_ContextMenuLayout50Entries(benchmark::State& state) {
  const DTMenuConfig config = fiftyEntryConfig();
  const qorvi::theme::MenuStyle& style = qorvi::theme::AppTheme::instance().styles().menu;
  for (auto _ : state) benchmark::DoNotOptimize(DTMenuLayout(config, style));
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_ContextMenuLayout50Entries);

// The menu widget itself, as the menu layer builds it at an opening.
void BM_ContextMenuOpen50Entries(benchmark::State& state) {
  const DTMenuConfig config = fiftyEntryConfig();
  QWidget host;
  for (auto _ : state) {
    auto* menu = new DTMenuDialog(config, {}, &host);
    benchmark::DoNotOptimize(menu);
    delete menu;
  }
}
BENCHMARK(BM_ContextMenuOpen50Entries)->Unit(benchmark::kMicrosecond);

// One frame of the open menu: both panels with their shadows, 50 entries and
// a two-column sub-panel of 12, one row under the pointer.
void BM_ContextMenuPaint50Entries(benchmark::State& state) {
  const DTMenuConfig config = fiftyEntryConfig();
  const qorvi::theme::MenuStyle& style = qorvi::theme::AppTheme::instance().styles().menu;
  const DTMenuLayout layout(config, style);
  QImage frame(layout.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  const DTMenuPaintState paintState{10, 10, {DTMenuHit::Part::subEntry, 10, 3}};
  for (auto _ : state) {
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    layout.paint(painter, style, paintState);
  }
}
BENCHMARK(BM_ContextMenuPaint50Entries)->Unit(benchmark::kMicrosecond);

// The pointer crossing the menu: what lies under each of 1,000 points.
void BM_ContextMenuHitTest(benchmark::State& state) {
  const DTMenuConfig config = fiftyEntryConfig();
  const DTMenuLayout layout(config, qorvi::theme::AppTheme::instance().styles().menu);
  std::vector<QPointF> points;
  for (int i = 0; i < 1000; ++i) {
    points.emplace_back(layout.size().width() * (i % 40) / 40.0, layout.size().height() * (i / 40) / 25.0);
  }
  for (auto _ : state) {
    for (const QPointF& p : points) benchmark::DoNotOptimize(layout.hitTest(p, 10));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ContextMenuHitTest);

}  // namespace
