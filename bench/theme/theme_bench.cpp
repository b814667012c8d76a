// A theme switch on a window of 2,000 themed widgets: from the switch to the
// next painted frame (the watches run, the application palette changes, the
// whole window repaints). Also the cost of the reads every paint makes.
#include "app/widgets/theme/themed_container.h"
#include "app/widgets/theme/themed_icon.h"
#include "app/widgets/theme/themed_text_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::theme;
using namespace qorvi::ui;

constexpr int kWidgets = 2000;

struct Window {
  QWidget root;
  std::unique_ptr<AppTheme> theme;

  explicit Window(bool applyToApplication) {
    AppTheme::Options o;
    o.defaultThemeType = &pcLightTheme();
    o.defaultLightTheme = &pcLightTheme();
    o.defaultDarkTheme = &pcDarkTheme();
    o.applyToApplication = applyToApplication;
    theme = std::make_unique<AppTheme>(std::move(o));
    state::ProviderScope::of(&root).provide(theme.get());
    auto* grid = new QGridLayout(&root);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // A quote list's worth of cells: boxes, texts and icons in a grid.
    for (int i = 0; i < kWidgets; ++i) {
      QWidget* w = nullptr;
      switch (i % 3) {
        case 0:
          w = new ThemedContainer(BackgroundType::content, nullptr, ThemedContainer::Options{.width = 24, .height = 16});
          break;
        case 1:
          w = ThemedTextStyle::wrap(new QLabel(QStringLiteral("00700")), TextLevel::secondary);
          break;
        default:
          w = new ThemedIcon({.path = QStringLiteral("assets/images/white/logo.svg"), .size = 14,
                              .colorType = ColorType::raise});
          break;
      }
      grid->addWidget(w, i / 40, i % 40);
    }
    root.resize(1440, 860);
    root.show();
    QCoreApplication::processEvents();
    root.repaint();
  }

  void switchAndPaint() {
    theme->setThemeType(theme->isLight() ? pcDarkTheme() : pcLightTheme());
    QCoreApplication::processEvents();  // the coalesced watches and palette changes
    root.repaint();                     // the frame
  }
};

void BM_ThemeSwitchToNextFrame(benchmark::State& state) {
  Window window(state.range(0) != 0);
  for (auto _ : state) window.switchAndPaint();
  state.SetLabel(state.range(0) != 0 ? "with application palette" : "theme widgets only");
}
BENCHMARK(BM_ThemeSwitchToNextFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The two halves: the switch with its watches, and a full repaint alone.
void BM_ThemeSwitchWithoutPaint(benchmark::State& state) {
  Window window(false);
  for (auto _ : state) {
    window.theme->setThemeType(window.theme->isLight() ? pcDarkTheme() : pcLightTheme());
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ThemeSwitchWithoutPaint)->Unit(benchmark::kMillisecond);

void BM_WindowRepaint(benchmark::State& state) {
  Window window(false);
  for (auto _ : state) window.root.repaint();
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMillisecond);

void BM_ColourReadAtPaint(benchmark::State& state) {
  Window window(false);
  QWidget* leaf = window.root.findChildren<ThemedContainer*>().last();
  for (auto _ : state) {
    const CustomColor& c = AppTheme::of(leaf).color();
    benchmark::DoNotOptimize(c.raiseFall(0.5));
  }
}
BENCHMARK(BM_ColourReadAtPaint);

}  // namespace
