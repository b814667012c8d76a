#include "app/core/window/main_window_methods.h"

#include "app/core/window/window_manager.h"
#include "async/spawn.h"

namespace qorvi::window {

QCoro::Task<Json> MainWindowMethods::call(QString name, Json data) {
  QCoro::Task<Json> answer =
      WindowManager::instance().invokeMethod(WMethod{std::move(name), kGroup, std::move(data)}, kMainWindowId);
  co_return co_await std::move(answer);
}

void MainWindowMethods::cacheWindowType(qint64 id, const QString& type, const Json& identify) {
  async::spawn(call(QStringLiteral("new_window"),
                    Json{{"id", id}, {"type", json::str(type)}, {"identify", identify}}));
}

QCoro::Task<Json> MainWindowMethods::changeTab() { return call(QStringLiteral("change_tab"), Json("home")); }

QCoro::Task<Json> MainWindowMethods::quoteModel(QString symbol) {
  return call(QStringLiteral("quoteModel"), json::str(symbol));
}

QCoro::Task<Json> MainWindowMethods::getCurrentAccount() { return call(QStringLiteral("currentAccount")); }

QCoro::Task<Json> MainWindowMethods::setGlobalCacheInt(QString key, qint64 value) {
  Json data = Json::object();
  data["key"] = json::str(key);
  data["value"] = value;
  return call(QStringLiteral("setGlobalCacheInt"), std::move(data));
}

QCoro::Task<QString> MainWindowMethods::getValueFromUserCache(QString key) {
  Json data = Json::object();
  data["key"] = json::str(key);
  QCoro::Task<Json> asked = call(QStringLiteral("getValueFromUserCache"), std::move(data));
  const Json answer = co_await std::move(asked);
  co_return json::qstr(answer);
}

QCoro::Task<Json> MainWindowMethods::setUserCacheString(QString key, QString value) {
  Json data = Json::object();
  data["key"] = json::str(key);
  data["value"] = json::str(value);
  return call(QStringLiteral("setUserCacheString"), std::move(data));
}

QCoro::Task<Json> MainWindowMethods::cleanI18nGrayConfig() { return call(QStringLiteral("cleanI18nGrayConfig")); }

}  // namespace qorvi::window
