#include "app/core/window/change_notifier_w_method.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/when_all.h"

#include <map>
#include <vector>

namespace qorvi::window {

namespace {

std::map<QString, SharedStateHolder*>& handlers() {
  static std::map<QString, SharedStateHolder*> registry;
  return registry;
}

// The entry as UTF-8 text without a round trip through QString (states can
// be large); other kinds by the tolerant text rule.
std::string textOf(const Json& data, const char* key) {
  if (data.is_object()) {
    const auto it = data.find(key);
    if (it != data.end() && it->is_string()) {
      return it->get<std::string>();
    }
  }
  return core::asString(data, key).toStdString();
}

Json decodeMap(const std::string& text) {
  std::optional<Json> decoded = json::parse(text);
  return decoded && decoded->is_object() ? std::move(*decoded) : Json::object();
}

}  // namespace

std::string SharedStateHolder::sharedDataText() const {
  const Json data = sharedData();
  return data.is_object() ? json::dump(data) : std::string("{}");
}

bool SharedStateHolder::applySharedDataText(std::string_view text, QString* error) {
  std::optional<Json> shared = json::parse(QByteArrayView(text.data(), qsizetype(text.size())));
  if (!shared || !shared->is_object()) {
    if (error != nullptr) {
      *error = shared ? QStringLiteral("not a JSON map") : QStringLiteral("not JSON text, or nested too deeply");
    }
    return false;
  }
  applySharedData(*shared);
  return true;
}

void ChangeNotifierWMethod::registerHandler(const QString& handle, SharedStateHolder* object) {
  handlers()[handle] = object;
}

void ChangeNotifierWMethod::unregisterHandler(const QString& handle) { handlers().erase(handle); }

void ChangeNotifierWMethod::unregisterHandler(const QString& handle, const SharedStateHolder* object) {
  auto it = handlers().find(handle);
  if (it != handlers().end() && it->second == object) {
    handlers().erase(it);
  }
}

SharedStateHolder* ChangeNotifierWMethod::handler(const QString& handle) {
  auto it = handlers().find(handle);
  return it == handlers().end() ? nullptr : it->second;
}

QCoro::Task<Json> ChangeNotifierWMethod::init(QString handle) {
  QCoro::Task<std::string> asked = initText(std::move(handle));
  co_return decodeMap(co_await std::move(asked));
}

QCoro::Task<std::string> ChangeNotifierWMethod::initText(QString handle) {
  Json data = Json::object();
  data["handle"] = json::str(handle);
  QCoro::Task<Json> asked = WindowManager::instance().invokeMethod(WMethod{kInit, kGroup, std::move(data)}, kMainWindowId);
  Json answer = co_await std::move(asked);
  co_return answer.is_string() ? std::move(answer.get_ref<std::string&>()) : std::string();
}

wc::Payload ChangeNotifierWMethod::sharePayload(const QString& handle, std::string sharedText) {
  // The same call with the text as "sharedData", moved in: a state of
  // megabytes is not copied on its way to the encoder.
  return sharePayload(handle, Json(std::move(sharedText)));
}

wc::Payload ChangeNotifierWMethod::sharePayload(const QString& handle, Json changedData) {
  // The call as WMethod writes it, built in place: the change is moved in,
  // never copied (a map that grows copies its members).
  const auto map = [](std::size_t size) {
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(size);
    return out;
  };
  Json data = map(2);
  data["handle"] = json::str(handle);
  data["sharedData"] = std::move(changedData);
  Json method = map(3);
  method["name"] = json::str(kShare);
  method["data"] = std::move(data);
  method["group"] = json::str(kGroup);
  return wc::Payload::encode(windowCallPayload(QStringLiteral("method"), std::move(method)));
}

namespace {

QCoro::Task<void> sendToOthers(wc::Payload payload) {
  WindowManager& manager = WindowManager::instance();
  QList<qint64> targets;
  if (manager.currentWindowId() != kMainWindowId) {
    targets << kMainWindowId;
  }
  const QList<qint64> live = co_await manager.channel().subWindowIds();
  for (qint64 id : live) {
    if (id != manager.currentWindowId()) {
      targets << id;
    }
  }
  std::vector<QCoro::Task<Json>> sends;
  sends.reserve(static_cast<std::size_t>(targets.size()));
  for (qint64 id : targets) {
    sends.push_back(manager.channel().invokeMethod(id, payload));
  }
  QCoro::Task<std::vector<Json>> all = async::whenAll(std::move(sends));
  co_await std::move(all);
}

}  // namespace

QCoro::Task<void> ChangeNotifierWMethod::share(QString handle, Json sharedData) {
  return shareText(std::move(handle), json::dump(sharedData));
}

QCoro::Task<void> ChangeNotifierWMethod::shareText(QString handle, std::string sharedText) {
  // Encoded once, now: the state as it is at this moment goes to everybody,
  // the same bytes to every window.
  return sendToOthers(sharePayload(handle, std::move(sharedText)));
}

QCoro::Task<void> ChangeNotifierWMethod::shareMap(QString handle, Json changedData) {
  return sendToOthers(sharePayload(handle, std::move(changedData)));
}

QCoro::Task<Json> ChangeNotifierWMethod::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  const QString handle = QString::fromStdString(textOf(data, "handle"));
  if (name == kShare) {
    if (SharedStateHolder* object = handler(handle)) {
      if (const auto it = data.find("sharedData"); it != data.end() && it->is_object()) {
        object->applySharedData(*it);
        co_return Json();
      }
      // A state that does not read as a map (broken or too deeply nested
      // text) is dropped: applying nothing keeps the state this window has.
      QString error;
      if (!object->applySharedDataText(textOf(data, "sharedData"), &error)) {
        app_core::QORVLog::warning(
            QStringLiteral("window share of \"%1\" dropped: its state is not a JSON map (%2)").arg(handle, error));
      }
    }
    co_return Json();
  }
  if (name == kInit) {
    SharedStateHolder* object = handler(handle);
    co_return Json(object != nullptr ? object->sharedDataText() : std::string("{}"));
  }
  co_return Json();
}

}  // namespace qorvi::window
