// The first-use guide's step change (target ≤ 16 ms, one frame): on the
// workspace page of a signed-in user with the classic tab open, a jump to
// another step takes the old card down, puts the new one up beside its
// anchor and paints the window.
#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "async/blocking_wait.h"
#include "guide/link_guide_card.h"
#include "error_guard/error_guard.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::custom::CustomGuideManager;

void settle() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

void BM_GuideStepChange(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  QTemporaryDir dir;
  core::AppStorage::instance().setFolder(dir.path());
  module::custom::initCCViews();
  module::custom::test::registerLinkGuidePanel();
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  CustomGuideManager::setResizableSetter([](bool) {});
  (void)async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("guide_bench")));
  AppUtils::instance().eventBus().fire(events::UserLoginEvent{});
  settle();
  async::blockingWait(providers::custom::CustomManager::shared().init());

  overlay::OverlayHost host;
  host.resize(1440, 860);
  auto* page = new QWidget;
  page->setLayout(new QVBoxLayout);
  page->layout()->setContentsMargins(0, 0, 0, 0);
  host.setContent(page);
  host.show();
  page->layout()->addWidget(new module::custom::CustomPageContainer(page));
  settle();
  CustomGuideManager& guide = CustomGuideManager::shared();
  if (!guide.isShowing()) {
    state.SkipWithError("the guide did not start");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 4;
    guide.jumpToPage(step);
    host.repaint();
  }
  guide.closeGuide(true);
  settle();
  hot_keys::HotKeysManager::setInstance(nullptr);
  CustomGuideManager::setResizableSetter({});
}
BENCHMARK(BM_GuideStepChange)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
