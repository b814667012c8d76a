#include "app/core/controller/web_window_host.h"

namespace qorvi::controller {

namespace {
std::shared_ptr<WebWindowHost>& slot() {
  static std::shared_ptr<WebWindowHost> host;
  return host;
}
}  // namespace

void WebWindowHost::install(std::shared_ptr<WebWindowHost> host) { slot() = std::move(host); }

std::shared_ptr<WebWindowHost> WebWindowHost::current() { return slot(); }

QCoro::Task<void> openWebWindow(WebWindowRequest request) {
  std::shared_ptr<WebWindowHost> host = WebWindowHost::current();
  if (!host) {
    throw WebWindowUnavailable();
  }
  QCoro::Task<void> opened = host->open(std::move(request));
  co_await std::move(opened);
}

}  // namespace qorvi::controller
