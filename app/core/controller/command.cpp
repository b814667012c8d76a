#include "app/core/controller/command.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/controller/page_router.h"

namespace qorvi::controller {

std::shared_ptr<Target> Command::target(const QString& path) const {
  AppController* controller = AppController::instance();
  return controller != nullptr ? controller->find(path) : nullptr;
}

std::shared_ptr<Target> Command::find(const QUrl& link) const {
  AppController* controller = AppController::instance();
  if (controller == nullptr) {
    return nullptr;
  }
  // Segments as a link carries them: "/function/deposit" gives function, deposit.
  QStringList segments = link.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
  if (!segments.isEmpty() && segments.first().isEmpty()) {
    segments.removeFirst();
  }
  if (segments.size() < 2) {
    return nullptr;
  }
  const QString module = QUrl::fromPercentEncoding(segments.at(0).toUtf8());
  const QString route = QUrl::fromPercentEncoding(segments.at(1).toUtf8());
  return controller->findByDetail(module, route);
}

QCoro::Task<QVariant> Command4Navigator::call(std::shared_ptr<Target> target, QVariantMap arguments) {
  if (!target || !target->isPage()) {
    throw NavigationError(NavigationErrorKind::type,
                          QStringLiteral("%1 不是页面，不能 %2").arg(target ? target->path() : QString(), name()));
  }
  QCoro::Task<QVariant> result = go(std::static_pointer_cast<PageRouter>(std::move(target)), std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> Command4Invoke::call(std::shared_ptr<Target> target, QVariantMap arguments) {
  if (!target || !target->isAction()) {
    throw NavigationError(NavigationErrorKind::type,
                          QStringLiteral("%1 不是动作，不能 %2").arg(target ? target->path() : QString(), name()));
  }
  auto action = std::static_pointer_cast<Action>(std::move(target));
  QCoro::Task<QVariant> result = action->invoke(std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> Push::go(std::shared_ptr<PageRouter> page, QVariantMap arguments) {
  QCoro::Task<QVariant> result = page->push(RouteArguments(std::move(arguments)));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> Navigate::go(std::shared_ptr<PageRouter> page, QVariantMap arguments) {
  QCoro::Task<QVariant> result = page->navigate(RouteArguments(std::move(arguments)));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> Replace::go(std::shared_ptr<PageRouter> page, QVariantMap arguments) {
  QCoro::Task<QVariant> result = page->replace(RouteArguments(std::move(arguments)));
  co_return co_await std::move(result);
}

}  // namespace qorvi::controller
