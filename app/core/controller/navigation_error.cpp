#include "app/core/controller/navigation_error.h"

namespace qorvi::controller {

NavigationError::NavigationError(NavigationErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), _kind(kind) {}

NavigationError NavigationError::notReady() {
  return NavigationError(NavigationErrorKind::notReady, QStringLiteral("请先初始化！"));
}

NavigationError NavigationError::pageNotFound(const QString& what) {
  return NavigationError(NavigationErrorKind::unsupported, QStringLiteral("找不到 %1 所对应页面信息").arg(what));
}

}  // namespace qorvi::controller
