// The function centre and the gainer/loser map.
//
// Function centre, the built-in 26 entries at 1200 × 800 offscreen:
//   - activation: the page made over its view model and configuration, shown
//     and its first frame painted (pictures decoded once before: the icon
//     cache holds them, as after the first visit). Budget: median ≤ 30 ms.
//     The cold case (every picture decoded from its file) is for reference.
//   - theme switch: light to dark or back, the next frame painted. Budget:
//     ≤ 16 ms, and no picture loaded again ("reloaded" must stay 0: the
//     built-in pictures are the same in both themes).
// Gainer/loser map, 10 plates at 600 × 300: one build with its layout after
// the quotes moved (budget ≤ 1 ms), and 200 pushes a second paced by the
// frame clock ("builds/frame" must stay ≤ 1).
#include "app/module/main/pages/function/function_grid.h"
#include "app/module/main/pages/function/function_page.h"
#include "app/module/main/pages/function/function_view_model.h"
#include "app/module/utils/quotes/gainter_loser/gainter_loser.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/image_loader/image_icons.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "frame/frame_clock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmapCache>
#include <QElapsedTimer>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::module;

struct Centre {
  Centre() {
    const QString code = QStringLiteral("pcFunctions");
    manager.registerProcessors(code, std::make_shared<dynamic_config::AllFunctionProcessor>(code, providers::defaultFunctionList()));
    Json record{{"configCode", "pcFunctions"}, {"platform", 4}, {"defaultConfigContent", providers::defaultFunctionList().dump()}};
    (void)manager.processConfig(Json{{"pcFunctions", record}});
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
  }
  dynamic_config::DynamicConfigManager manager;
  std::unique_ptr<theme::AppTheme> appTheme;
  main::FunctionViewModel model;
};

Centre& centre() {
  static Centre c;
  return c;
}

// The window's frame: one buffer of the window's size, reused like a backing store.
QImage& frameBuffer() {
  static QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
  return image;
}

bool allSettled(main::FunctionGrid& grid) {
  for (std::size_t i = 0; i < grid.pageLayout().tiles.size(); ++i) {
    if (!grid.icon(static_cast<int>(i))->isSettled()) return false;
  }
  return true;
}

void activate(benchmark::State& state, bool cold) {
  Centre& c = centre();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      QPixmapCache::clear();
      state.ResumeTiming();
    }
    QWidget window;
    window.resize(1200, 800);
    auto* page = new main::FunctionPage(c.model, &c.manager, &window);
    page->resize(1200, 800);
    window.show();
    // The first frame, drawn into a buffer as the window's backing store is.
    window.render(&frameBuffer());
    benchmark::DoNotOptimize(page->grid());
    state.PauseTiming();
    if (!allSettled(*page->grid())) state.SkipWithError("pictures not shown in the first frame");
    state.ResumeTiming();
  }
}

void BM_FunctionCentreActivation(benchmark::State& state) { activate(state, false); }
BENCHMARK(BM_FunctionCentreActivation)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FunctionCentreActivationCold(benchmark::State& state) { activate(state, true); }
BENCHMARK(BM_FunctionCentreActivationCold)->Unit(benchmark::kMillisecond)->Iterations(10);

// The page as the user sees it before a switch, made once for every run:
// its first frame drawn (pictures decoded, texts laid out), which belongs to
// the activation.
struct ShownCentre {
  ShownCentre() {
    window.resize(1200, 800);
    page = new main::FunctionPage(centre().model, &centre().manager, &window);
    page->resize(1200, 800);
    window.show();
    window.render(&frameBuffer());
  }
  QWidget window;
  main::FunctionPage* page = nullptr;
};

ShownCentre& shownCentre() {
  static auto* shown = new ShownCentre();  // lives as long as the process, past the application object
  return *shown;
}

void BM_FunctionCentreThemeSwitch(benchmark::State& state) {
  Centre& c = centre();
  ShownCentre& shown = shownCentre();
  main::FunctionGrid* grid = shown.page->grid();
  std::vector<image::BaseIcon*> icons;
  for (std::size_t i = 0; i < grid->pageLayout().tiles.size(); ++i) icons.push_back(grid->icon(static_cast<int>(i)));
  bool dark = false;
  for (auto _ : state) {
    dark = !dark;
    c.appTheme->setThemeType(dark ? theme::pcDarkTheme() : theme::pcLightTheme());
    // The whole window drawn again in the new colours.
    shown.window.render(&frameBuffer());
  }
  int reloaded = 0;
  for (std::size_t i = 0; i < icons.size(); ++i) reloaded += grid->icon(static_cast<int>(i)) != icons[i];
  state.counters["reloaded"] = reloaded;
  c.appTheme->setThemeType(theme::pcLightTheme());
  shown.window.render(&frameBuffer());
}
BENCHMARK(BM_FunctionCentreThemeSwitch)->Unit(benchmark::kMillisecond);

// The two parts of a switch apart: the theme's own change (its colour and
// style tables, its listeners) and the window's frame in the new colours.
void BM_ThemeChangeAlone(benchmark::State& state) {
  Centre& c = centre();
  bool dark = false;
  for (auto _ : state) {
    dark = !dark;
    c.appTheme->setThemeType(dark ? theme::pcDarkTheme() : theme::pcLightTheme());
  }
  c.appTheme->setThemeType(theme::pcLightTheme());
}
BENCHMARK(BM_ThemeChangeAlone)->Unit(benchmark::kMillisecond);

void BM_FunctionCentreFrameAlone(benchmark::State& state) {
  ShownCentre& shown = shownCentre();
  for (auto _ : state) shown.window.render(&frameBuffer());
}
BENCHMARK(BM_FunctionCentreFrameAlone)->Unit(benchmark::kMillisecond);

// The frame's parts: the grid's own paint (headings, tiles, texts) into a
// buffer of its size, and the window's fill without any content.
void BM_FunctionGridPaintAlone(benchmark::State& state) {
  Centre& c = centre();
  QWidget window;
  window.resize(1200, 800);
  auto* page = new main::FunctionPage(c.model, &c.manager, &window);
  page->resize(1200, 800);
  window.show();
  window.render(&frameBuffer());
  main::FunctionGrid* grid = page->grid();
  QImage buffer(grid->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) grid->render(&buffer, {}, {}, QWidget::DrawChildren);
  state.counters["height"] = grid->height();
}
BENCHMARK(BM_FunctionGridPaintAlone)->Unit(benchmark::kMillisecond);

void BM_EmptyWindowFrame(benchmark::State& state) {
  (void)centre();
  QWidget window;
  window.resize(1200, 800);
  window.show();
  for (auto _ : state) window.render(&frameBuffer());
}
BENCHMARK(BM_EmptyWindowFrame)->Unit(benchmark::kMillisecond);

quotes::QuoteList plates(int first, int n, double sign) {
  quotes::QuoteList out;
  for (int i = 0; i < n; ++i) {
    auto snapshot = std::make_shared<quote::SnapshotModel>();
    snapshot->changeRate = sign * (0.4 + 1.3 * i);
    out.push_back(std::make_shared<quote::QuoteModel>(QStringLiteral("BK%1").arg(first + i), QStringLiteral("行业板块%1").arg(i),
                                                      std::nullopt, std::nullopt, snapshot));
  }
  return out;
}

void BM_GainterLoserBuild(benchmark::State& state) {
  (void)centre();
  clock::FakeClock clock;
  frame::FrameClock frames(clock);
  quotes::QuoteList gainers = plates(1001, 5, 1);
  quotes::QuoteList losers = plates(2001, 5, -1);
  quotes::GainterLoser map({.gainers = gainers, .losers = losers, .frameClock = &frames});
  map.resize(600, 300);
  map.show();
  int i = 0;
  for (auto _ : state) {
    gainers[static_cast<std::size_t>(i % 5)]->snapshot->changeRate = 0.3 + (i % 9);
    losers[static_cast<std::size_t>(i % 5)]->snapshot->changeRate = -0.3 - (i % 7);
    map.build();
    ++i;
  }
  state.counters["layouts/build"] = double(map.treeMap()->layoutCount()) / double(map.buildCount());
}
BENCHMARK(BM_GainterLoserBuild)->Unit(benchmark::kMicrosecond);

void BM_GainterLoserPushesPerFrame(benchmark::State& state) {
  (void)centre();
  clock::FakeClock clock;
  frame::FrameClock frames(clock);
  quotes::QuoteList gainers = plates(1001, 5, 1);
  quotes::QuoteList losers = plates(2001, 5, -1);
  quotes::GainterLoser map({.gainers = gainers, .losers = losers, .frameClock = &frames});
  map.resize(600, 300);
  map.show();
  int builds = 0;
  std::uint64_t frameCount = 0;
  for (auto _ : state) {
    const int b0 = map.buildCount();
    const std::uint64_t f0 = frames.frameCount();
    // One second: a push every 5 ms.
    for (int p = 0; p < 200; ++p) {
      gainers[static_cast<std::size_t>(p % 5)]->snapshot->changeRate = 0.3 + (p % 9);
      map.scheduleBuild();
      clock.advance(std::chrono::milliseconds(5));
    }
    builds += map.buildCount() - b0;
    frameCount += frames.frameCount() - f0;
  }
  state.counters["builds/frame"] = frameCount ? double(builds) / double(frameCount) : 0;
  state.counters["builds/s"] = double(builds) / double(state.iterations());
}
BENCHMARK(BM_GainterLoserPushesPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
