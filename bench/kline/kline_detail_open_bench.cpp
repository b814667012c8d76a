// The full-screen chart page from the K-line section's request to the page's
// first painted frame: the slide starts, the route is pushed through the app
// controller, the loader builds the page (header, period bar, chart, side
// strip, settings column) and the window paints it. Budget ≤ 150 ms. The
// chart's own load of bars is not part of it (it runs after the frame and is
// measured with the chart); no broker answers here.
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/root/routes/module_list.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/quotes/pages/kline_detail/kline_detail.h"
#include "app/module/utils/kline/kline.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

class NoNative final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override {
    co_return hot_keys::HotKeysChannelResult{true, {}};
  }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override {
    co_return hot_keys::HotKeysChannelResult{true, {}};
  }
};

theme::AppTheme::Options themeOptions() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

// Notes the first paint of a full-screen page.
class FirstPaint final : public QObject {
public:
  bool painted = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<module::quotes::KLineDetail*>(watched)) painted = true;
    return false;
  }
};

template <class Done>
bool spinUntil(Done done, int timeoutMs = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void BM_FullScreenPageFromSectionToFirstFrame(benchmark::State& state) {
  NoNative keys;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(keys));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  theme::AppTheme appTheme{themeOptions()};
  providers::QuotePermissionArea area;
  area.mainland.hk = providers::QuotePermission::level2;
  area.mainland.us = providers::QuotePermission::level1;
  area.mainland.hs = providers::QuotePermission::level1;
  providers::PermissionManager::shared().setPermissionV2(area);
  QTemporaryDir dir;
  auto prefs = storage::Preferences::open(dir.filePath(QStringLiteral("prefs.db"))).value();
  profile::KLineSettingPreference::attach(prefs);

  navigator::NavigatorKey key;
  // Every module's routes, as the terminal defines them.
  auto modules = std::make_shared<config::ModuleList>();
  controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
  {
    navigator::Navigator navigator(&key);
    navigator.setRouteFactory(app.generator());
    navigator.resize(1280, 800);
    navigator.show();
    (void)navigator.pushNamed(QStringLiteral("/"));

    QWidget host;
    host.resize(900, 520);
    auto* section = new module::kline::KLine(QStringLiteral("00700.hk"), core::MarketType::hk,
                                             core::AssetTargetType::stock, {}, &host);
    section->resize(host.size());
    host.show();
    spinUntil([] { return false; }, 200);

    FirstPaint probe;
    qApp->installEventFilter(&probe);
    module::kline::KLineState* slide = section->state();
    for (auto _ : state) {
      probe.painted = false;
      QElapsedTimer t;
      t.start();
      slide->handleFullScreen(true);
      if (!spinUntil([&] { return probe.painted; })) {
        state.SkipWithError("the full-screen page never painted");
        break;
      }
      state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
      // Back to the section: the page leaves, the chart slides back in.
      (void)navigator.pop();
      if (!spinUntil([&] { return slide->isClosed() && slide->animation()->value() == 0.0; })) {
        state.SkipWithError("the section's chart never slid back");
        break;
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qApp->removeEventFilter(&probe);
  }
  controller::AppController::resetInstance();
  profile::KLineSettingPreference::detach();
  prefs->flush();
  hot_keys::HotKeysManager::setInstance(nullptr);
}
BENCHMARK(BM_FullScreenPageFromSectionToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace
