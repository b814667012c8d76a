#include "app/core/window/common_method_handler.h"

#include "app/core/window/window_manager.h"

namespace qorvi::window {

namespace {

std::map<QString, FunctionMethodGroup::Method>& commonMethods() {
  static std::map<QString, FunctionMethodGroup::Method> registry;
  return registry;
}

}  // namespace

void CommonMethodHandler::registerMethod(const QString& name, FunctionMethodGroup::Method method) {
  commonMethods()[name] = std::move(method);
}

void CommonMethodHandler::unregisterMethod(const QString& name) { commonMethods().erase(name); }

QCoro::Task<Json> CommonMethodHandler::onCall(qint64 fromWindowId, QString name, Json data) {
  if (name == kCloseSelf) {
    co_await WindowManager::closeCurrentWindow();
    co_return true;
  }
  const auto it = commonMethods().find(name);
  if (it == commonMethods().end()) {
    co_return Json();
  }
  // A copy: the function may be replaced while its call waits.
  const FunctionMethodGroup::Method method = it->second;
  QCoro::Task<Json> answer = method(fromWindowId, std::move(data));
  co_return co_await std::move(answer);
}

}  // namespace qorvi::window
