#include "app/module/launch_manager/launch_popup_manager.h"

#include "app/module/launch_manager/launch_popups.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"

#include <QPointer>
#include <algorithm>

namespace qorvi::module {

using app_core::QORVLog;

namespace {

std::unique_ptr<LaunchPopupManager>& launchManagerSlot() {
  static std::unique_ptr<LaunchPopupManager> manager;
  return manager;
}

}  // namespace

LaunchPopupManager& LaunchPopupManager::instance() {
  std::unique_ptr<LaunchPopupManager>& manager = launchManagerSlot();
  if (!manager) {
    manager = std::make_unique<LaunchPopupManager>();
    manager->registeLaunchPopup(std::make_shared<LandingPopup>());
    manager->registeLaunchPopup(std::make_shared<SplashPopup>());
    manager->registeLaunchPopup(std::make_shared<UpgradePopup>());
    manager->registeLaunchPopup(std::make_shared<ActivityPopup>());
  }
  return *manager;
}

void LaunchPopupManager::resetInstance() { launchManagerSlot().reset(); }

LaunchPopupManager::LaunchPopupManager() = default;

LaunchPopupManager::~LaunchPopupManager() = default;

void LaunchPopupManager::registeLaunchPopup(PopupPtr popup) {
  if (!popup) return;
  _queue.push_back(std::move(popup));
  sortPopup();
}

void LaunchPopupManager::sortPopup() {
  std::stable_sort(_queue.begin(), _queue.end(),
                   [](const PopupPtr& a, const PopupPtr& b) { return a->priority() > b->priority(); });
}

QCoro::Task<bool> LaunchPopupManager::askNeedShow(PopupPtr popup) {
  try {
    co_return co_await popup->needShow();
  } catch (...) {
    // One failing pop-up must not keep the others from showing.
    ErrorGuard::instance().reportCurrent();
    co_return false;
  }
}

QCoro::Task<void> LaunchPopupManager::initCurrentPopup() {
  const std::vector<PopupPtr> queue = _queue;
  for (const PopupPtr& popup : queue) {
    if (popup->type() != u"landing" && popup->type() != u"splash") continue;
    if (popup->isCompleted()) continue;
    if (co_await askNeedShow(popup)) {
      _current.setValue(popup);
      co_return;
    }
  }
}

QCoro::Task<LaunchPopupManager::PopupPtr> LaunchPopupManager::next() {
  const std::vector<PopupPtr> queue = _queue;
  for (const PopupPtr& popup : queue) {
    if (popup->isCompleted()) continue;
    if (co_await askNeedShow(popup)) co_return popup;
  }
  co_return PopupPtr();
}

QCoro::Task<void> LaunchPopupManager::showPopup(QWidget* context) {
  if (_finished.isCompleted() || _showing) co_return;
  _showing = true;
  // The host may go while needShow is asked (a page closed, a window torn
  // down): its pop-up then waits for the next host, its handler not called.
  const QPointer<QWidget> host(context);
  const bool hosted = context != nullptr;
  PopupPtr current;
  try {
    current = _current.value();
    if (!current || current->isCompleted()) {
      current = co_await next();
      _current.setValue(current);
    }
    if (!current) {
      _showing = false;
      _finished.complete();
      co_return;
    }
    if (hosted && !host) {
      _showing = false;
      co_return;
    }
    QORVLog::debug(QStringLiteral("[LaunchPopupManager] current type ") + current->type());
    if (current->isPage()) {
      if (!current->isCompleted()) co_await current->completer().future();
    } else {
      QCoro::Task<void> handling = current->handler(host.data());
      co_await std::move(handling);
    }
  } catch (...) {
    ErrorGuard::instance().reportCurrent();
    // Given up for this run, so the queue moves on to the next one.
    if (current) current->complete();
  }
  _showing = false;
  if (current) _shown.add(current);
  if (current && current->isCompleted() && _current.value() == current) _current.setValue(nullptr);
}

QCoro::Task<void> LaunchPopupManager::onNavigationBarVisibilityChanged(QWidget* context, bool visible) {
  if (visible) co_await showPopup(context);
}

}  // namespace qorvi::module
