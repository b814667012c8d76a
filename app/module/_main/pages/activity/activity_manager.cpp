#include "app/module/_main/pages/activity/activity_manager.h"

#include "app/config/settings.h"
#include "app/core/cache/global_cache.h"
#include "app/module/_main/pages/activity/activity_api.h"
#include "app/module/utils/webview/in_app/toast_web_view.h"
#include "app/providers/user_manager.h"

namespace qorvi::module::main2 {

ActivityManager::ActivityManager() : ActivityManager(Services{}) {}

ActivityManager::ActivityManager(Services services) : _services(std::move(services)) { _loginAtLastLoad = loggedIn(); }

bool ActivityManager::loggedIn() const {
  if (_services.loggedIn) return _services.loggedIn();
  return providers::UserManager::shared().userSession().has_value();
}

QCoro::Task<void> ActivityManager::updatePopupActivities() {
  _list.clear();
  QCoro::Task<QList<PopActivityModel>> loading =
      _services.request ? _services.request() : ActivityApi::requestPopupActivity();
  QList<PopActivityModel> loaded = co_await std::move(loading);
  _list.append(std::move(loaded));
  _position = 0;
}

std::optional<PopActivityModel> ActivityManager::getNextPopActivityModel() {
  if (_position >= _list.size()) return std::nullopt;
  return _list.at(_position++);
}

// Passing over an entry goes round the loop rather than into a nested call:
// a long list of shown or flagged ids costs a set look-up each.
QCoro::Task<void> ActivityManager::next(QWidget* context) {
  while (hasRemaining()) {
    const bool now = loggedIn();
    if (now != _loginAtLastLoad) {
      QCoro::Task<void> reloading = updatePopupActivities();
      co_await std::move(reloading);
      _loginAtLastLoad = now;
    }
    const std::optional<PopActivityModel> entry = getNextPopActivityModel();
    if (!entry) co_return;
    if (_shown.contains(entry->activityId)) continue;
    _shown.insert(entry->activityId);
    const QString key = kFlagPrefix + entry->activityId;
    const bool flagged = _services.flag ? _services.flag(key) : [&key] {
      const cache::CacheResult<bool> value = cache::GlobalCache::instance().getBool(key);
      return value.ok() && *value;
    }();
    if (flagged) continue;
    QCoro::Task<void> opened = openPopUp(context, entry->popUpUrl, entry->activityId);
    co_await std::move(opened);
    co_return;
  }
}

QString ActivityManager::popUpAddress(const QString& popUpUrl, const QString& activityId) {
  return config::Settings::generalWebUrl() + popUpUrl + QStringLiteral("?aid=") + activityId;
}

QCoro::Task<void> ActivityManager::openPopUp(QWidget* context, const QString& popUpUrl, const QString& activityId) {
  QString url = popUpAddress(popUpUrl, activityId);
  QCoro::Task<void> shown =
      _services.open ? _services.open(context, std::move(url)) : webview::ToastWebView::createHtmlToast(context, std::move(url));
  co_await std::move(shown);
}

}  // namespace qorvi::module::main2
