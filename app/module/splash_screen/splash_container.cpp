#include "app/module/splash_screen/splash_container.h"

#include "app/module/splash_screen/splash_page.h"
#include "app/module/splash_screen/splash_page_view_model.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::splash_screen {

namespace {

splash::SplashScreenManager& managerFor(const QWidget* parent) {
  if (parent) {
    if (auto* offered = state::maybeRead<splash::SplashScreenManager>(parent)) return *offered;
  }
  return splash::SplashScreenManagerImp::instance();
}

}  // namespace

SplashContainer::SplashContainer(async::Completer<void> done, QWidget* parent, clock::Clock* clock)
    : QWidget(parent) {
  splash::SplashScreenManager& manager = managerFor(parent);
  _viewModel = std::make_unique<SplashPageViewModelImp>(manager, std::move(done), clock);
  _page = new SplashPage(*_viewModel, manager, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_page);
  _viewModel->startTimer();
}

SplashContainer::~SplashContainer() { _viewModel->cancelTimer(); }

}  // namespace qorvi::module::splash_screen
