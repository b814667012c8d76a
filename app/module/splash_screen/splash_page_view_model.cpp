#include "app/module/splash_screen/splash_page_view_model.h"

#include "app/core/controller/app_controller.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app_core/log/qorv_log.h"
#include "clock/clock.h"

#include <chrono>
#include <exception>

namespace qorvi::module::splash_screen {

using app_core::QORVLog;

namespace {

QCoro::Task<void> followLink(QString route) {
  controller::AppController* controller = controller::AppController::instance();
  if (!controller) co_return;
  try {
    co_await controller->link(route);
  } catch (const std::exception& e) {
    // A refused or broken link only ends the splash.
    QORVLog::debug(QStringLiteral("Splash: link refused: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    QORVLog::debug(QStringLiteral("Splash: link refused"));
  }
}

}  // namespace

void openSplashLink(const QString& route) { (void)followLink(route); }

SplashPageViewModelImp::SplashPageViewModelImp(splash::SplashScreenManager& manager, async::Completer<void> done,
                                               clock::Clock* clock, LinkOpener openLink)
    : _manager(manager),
      _done(std::move(done)),
      _clock(clock ? clock : &clock::defaultClock()),
      _openLink(openLink ? std::move(openLink) : LinkOpener(openSplashLink)) {
  if (_manager.displayModel() && _manager.showSplash()) {
    _model = _manager.displayModel();
    store().skipTime = _model->displayTime;
  }
}

SplashPageViewModelImp::~SplashPageViewModelImp() = default;

void SplashPageViewModelImp::startTimer() {
  if (_skipped) return;
  _timer = _clock->repeating(std::chrono::seconds(1), [this] { tick(); });
}

void SplashPageViewModelImp::tick() {
  store().skipTime = store().skipTime.value() - 1;
  if (store().skipTime.value() < 1) skipSplash();
}

void SplashPageViewModelImp::skipSplash() {
  _done.complete();
  cancelTimer();
  if (_skipped) return;
  _skipped = true;
  _manager.clearImageBytes();
  notifyListeners();
}

void SplashPageViewModelImp::cancelTimer() { _timer.stop(); }

void SplashPageViewModelImp::onTapImage() {
  // A tap landing after the skip (same frame) changes nothing.
  if (_skipped) return;
  if (_model && !_model->route.isEmpty()) {
    try {
      _openLink(_model->route);
    } catch (const std::exception& e) {
      QORVLog::debug(QStringLiteral("Splash: link refused: ") + QString::fromUtf8(e.what()));
    }
  }
  skipSplash();
}

}  // namespace qorvi::module::splash_screen
