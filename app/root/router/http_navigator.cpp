#include "app/root/router/http_navigator.h"

#include "app/core/controller/web_window_host.h"

namespace qorvi::config {

bool HttpNavigator::match(const controller::Link& link) const {
  const QString scheme = link.url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QCoro::Task<QVariant> HttpNavigator::run(controller::Link link) {
  controller::WebWindowRequest request;
  request.size = kWindowSize;
  request.url = link.text;
  request.tag = link.text;
  request.title = QString();
  request.canChangeTitle = false;
  QCoro::Task<void> opened = controller::openWebWindow(std::move(request));
  co_await std::move(opened);
  co_return QVariant();
}

}  // namespace qorvi::config
