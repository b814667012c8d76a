#include "app/module/utils/user_account/retrieve_windows.h"

namespace qorvi::module {

namespace {

QCoro::Task<void> openOrRaise(QString type, Json arguments, window::WindowOptions options) {
  window::WindowManager& manager = window::WindowManager::instance();
  QCoro::Task<bool> asking = manager.isWindowOpen(type);
  if (co_await std::move(asking)) {
    QCoro::Task<void> raising = window::WindowManager::bringToFront(type);
    co_await std::move(raising);
    co_return;
  }
  QCoro::Task<qint64> opening = manager.openWindow(std::move(type), std::move(arguments), std::move(options));
  (void)co_await std::move(opening);
}

}  // namespace

window::WindowOptions retrieveWindowOptions(bool passwordWindow) {
  window::WindowOptions o;
  o.size = kRetrieveWindowSize;
  o.minimumSize = kRetrieveWindowSize;
  o.maximumSize = QSize(696, 1352);
  o.center = true;
  // The password window keeps the page's shape and never fills the screen.
  if (passwordWindow) {
    o.fullScreenable = false;
    o.aspectRatio = double(kRetrieveWindowSize.width()) / kRetrieveWindowSize.height();
  }
  return o;
}

QCoro::Task<void> RetrieveTradeAccountWindow::show() {
  QCoro::Task<void> shown = openOrRaise(kRetrieveTradeAccountType, Json{{"type", kRetrieveTradeAccountType.toStdString()}},
                                        retrieveWindowOptions(false));
  co_await std::move(shown);
}

QCoro::Task<void> RetrieveTradeAccountPasswordWindow::show(QString account) {
  Json arguments{{"type", kRetrieveTradeAccountPasswordType.toStdString()}, {"defaultAccount", account.toStdString()}};
  QCoro::Task<void> shown =
      openOrRaise(kRetrieveTradeAccountPasswordType, std::move(arguments), retrieveWindowOptions(true));
  co_await std::move(shown);
}

}  // namespace qorvi::module
