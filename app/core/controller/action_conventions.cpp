#include "app/core/controller/action_conventions.h"

#include "app/core/controller/global_navigator_key.h"
#include "app_core/log/qorv_log.h"
#include "navigator/navigator.h"

namespace qorvi::controller {

QWidget* navigatorContext() { return globalNavigatorKey().currentState(); }

ActionCallback needsContext(ContextActionCallback callback) {
  return [callback = std::move(callback)](QVariantMap arguments) -> QCoro::Task<QVariant> {
    QWidget* context = navigatorContext();
    if (context == nullptr) co_return QVariant();
    co_return co_await callback(context, std::move(arguments));
  };
}

ActionCallback requiresContext(ContextActionCallback callback) {
  return [callback = std::move(callback)](QVariantMap arguments) -> QCoro::Task<QVariant> {
    QWidget* context = navigatorContext();
    if (context == nullptr) throw MissingContextError();
    co_return co_await callback(context, std::move(arguments));
  };
}

ActionCallback guarded(ActionCallback callback) {
  return [callback = std::move(callback)](QVariantMap arguments) -> QCoro::Task<QVariant> {
    try {
      co_return co_await callback(std::move(arguments));
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QString::fromUtf8(e.what()));
    } catch (...) {
      app_core::QORVLog::debug(QStringLiteral("action failed"));
    }
    co_return QVariant();
  };
}

}  // namespace qorvi::controller
