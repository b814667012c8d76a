#include "app/module/utils/tables/system_notice/system_notice_revoke_manager.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_window.h"
#include "app_core/log/qorv_log.h"

#include <exception>

namespace qorvi::module {

using app_core::QORVLog;

SystemNoticeRevokeManager& SystemNoticeRevokeManager::instance() {
  static SystemNoticeRevokeManager manager;
  manager.listen();
  return manager;
}

void SystemNoticeRevokeManager::listen() {
  window::WindowManager& windows = window::WindowManager::instance();
  if (_listening == &windows) return;
  _listening = &windows;
  windows.addWindowListener([](const QString& event, const std::optional<window::WindowTypeInfo>& info) {
    if (event == window::WindowManager::kDestroyEvent && info && info->type == SystemNoticeWindow::kType) {
      instance()._currentId.reset();
    }
  });
}

QCoro::Task<bool> SystemNoticeRevokeManager::checkAndClose(QStringList ids) {
  QORVLog::debug(QStringLiteral("system notice: current id %1, revoked %2")
                     .arg(_currentId.value_or(QStringLiteral("none")), ids.join(u',')));
  if (!_currentId || _currentId->isEmpty() || ids.isEmpty() || !ids.contains(*_currentId)) co_return false;
  const QString revoked = *_currentId;
  QORVLog::debug(QStringLiteral("system notice: closing the window of the revoked notice ") + revoked);
  try {
    QCoro::Task<void> closing = window::WindowManager::closeCurrentSubWindow();
    co_await std::move(closing);
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("system notice: the window did not close"), QString::fromUtf8(e.what()));
  }
  // A notice opened while the window was closing is not forgotten.
  if (_currentId == revoked) _currentId.reset();
  co_return true;
}

}  // namespace qorvi::module
