#include "app/core/window/main_window_method_group.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/window_manager.h"

namespace qorvi::window {

namespace {

std::map<QString, FunctionMethodGroup::Method>& registeredMethods() {
  static std::map<QString, FunctionMethodGroup::Method> registry;
  return registry;
}

// A text argument: the data itself, read tolerantly.
QString textArgument(const Json& data) { return core::asTOrNull4Value<QString>(data).value_or(QString()); }

Json entry(const Json& data, const char* key) {
  if (!data.is_object()) {
    return nullptr;
  }
  const auto it = data.find(key);
  return it == data.end() ? Json() : *it;
}

}  // namespace

void MainWindowMethodGroup::registerMethod(const QString& name, FunctionMethodGroup::Method method) {
  registeredMethods()[name] = std::move(method);
}

void MainWindowMethodGroup::unregisterMethod(const QString& name) { registeredMethods().erase(name); }

QCoro::Task<Json> MainWindowMethodGroup::onCall(qint64 fromWindowId, QString name, Json data) {
  WindowManager& manager = WindowManager::instance();
  if (name == QLatin1String("new_window")) {
    // The window is the one the channel says sent this; an id claimed in the
    // data is not trusted.
    manager.bindWindow(fromWindowId, core::asString(data, "type"), entry(data, "identify"));
    co_return Json();
  }
  if (name == QLatin1String("is_window_open")) {
    QCoro::Task<bool> open = manager.isWindowOpen(textArgument(data));
    co_return co_await std::move(open);
  }
  if (name == QLatin1String("windowIdFor")) {
    QCoro::Task<std::optional<qint64>> found = manager.windowIdFor(textArgument(data));
    const std::optional<qint64> id = co_await std::move(found);
    co_return id ? Json(*id) : Json();
  }
  if (name == QLatin1String("onWindowDestroy")) {
    manager.onWindowDestroy(fromWindowId);
    co_return Json();
  }
  if (name == QLatin1String("subscribe_event")) {
    manager.subscribe(core::asString(data, "name"), entry(data, "extra"), fromWindowId);
    co_return Json();
  }
  if (name == QLatin1String("open_window")) {
    const Json description = entry(data, "description");
    if (!description.is_object()) {
      co_return Json();
    }
    QCoro::Task<qint64> created = manager.createWindow(description, WindowOptions::fromJson(entry(data, "options")));
    co_return co_await std::move(created);
  }
  if (name == QLatin1String("window_op")) {
    const std::optional<qint64> id = core::asTOrNull<qint64>(data, "windowId");
    const Json op = entry(data, "op");
    if (!id || !op.is_object()) {
      co_return false;
    }
    QCoro::Task<bool> applied = WindowController::applyInMain(*id, op);
    co_return co_await std::move(applied);
  }
  const auto it = registeredMethods().find(name);
  if (it == registeredMethods().end()) {
    co_return Json();
  }
  const FunctionMethodGroup::Method method = it->second;
  QCoro::Task<Json> answer = method(fromWindowId, std::move(data));
  co_return co_await std::move(answer);
}

}  // namespace qorvi::window
