#include "app/core/cache/cache_window_methods.h"

#include "app/core/cache/global_cache.h"
#include "app/core/cache/user_cache.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_method_group.h"
#include "app_core/log/qorv_log.h"

#include <stdexcept>

namespace qorvi::cache {

namespace {

void failOn(const CacheStatus& status) {
  if (!status.ok()) {
    throw std::runtime_error(status.error().toString().toStdString());
  }
}

}  // namespace

void registerCacheWindowMethods() { registerCacheWindowMethods(GlobalCache::instance(), UserCache::current()); }

void registerCacheWindowMethods(GlobalCache& global, UserCache& user) {
  using window::MainWindowMethodGroup;
  MainWindowMethodGroup::registerMethod(
      QStringLiteral("setGlobalCacheInt"), [&global](qint64, Json data) -> QCoro::Task<Json> {
        const QString key = core::asString(data, "key");
        QCoro::Task<CacheStatus> writing = global.setInt(key, core::asInt(data, "value"));
        failOn(co_await std::move(writing));
        co_return Json();
      });
  MainWindowMethodGroup::registerMethod(
      QStringLiteral("getValueFromUserCache"), [&user](qint64, Json data) -> QCoro::Task<Json> {
        const CacheResult<QString> text = user.getString(core::asString(data, "key"));
        if (!text.ok()) {
          app_core::QORVLog::warning(QStringLiteral("[UserCache] ") + text.error().toString());
          co_return Json("");
        }
        co_return json::str(*text);
      });
  MainWindowMethodGroup::registerMethod(
      QStringLiteral("setUserCacheString"), [&user](qint64, Json data) -> QCoro::Task<Json> {
        const QString key = core::asString(data, "key");
        QCoro::Task<CacheStatus> writing = user.setString(key, core::asString(data, "value"));
        failOn(co_await std::move(writing));
        co_return Json();
      });
}

}  // namespace qorvi::cache
