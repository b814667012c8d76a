#include "app/module/utils/tables/system_notice/system_notice_window.h"

#include "app/core/window/fixed_window_options.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_method_group.h"
#include "app/module/utils/tables/system_notice/system_notice_revoke_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_view_model.h"
#include "app_core/log/qorv_log.h"

#include <exception>

namespace qorvi::module {

namespace {

// The open window shows the new notice: otherwise it would keep the first
// one's text while a revocation of that first one no longer closes it.
QCoro::Task<void> updateOpenWindow(QString content, QString title) {
  window::WindowManager& manager = window::WindowManager::instance();
  QCoro::Task<std::optional<qint64>> found = manager.windowIdFor(SystemNoticeWindow::kType);
  const std::optional<qint64> id = co_await std::move(found);
  if (!id || *id <= window::kMainWindowId) co_return;
  try {
    QCoro::Task<Json> sent = manager.invokeMethod(
        window::WMethod{SystemNoticeMethodGroup::kUpdate, SystemNoticeMethodGroup::kGroup,
                        Json{{"title", title.toStdString()}, {"content", content.toStdString()}}},
        *id);
    co_await std::move(sent);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("system notice: the open window took no update"), QString::fromUtf8(e.what()));
  }
}

}  // namespace

window::WindowOptions SystemNoticeWindow::windowOptions(const QString& content) {
  return window::fixedWindowOptions(QSize(SystemNoticeViewModel::kWidth, SystemNoticeViewModel::windowHeight(content)));
}

QCoro::Task<void> SystemNoticeWindow::show(QString content, QString noticeId, QString title) {
  SystemNoticeRevokeManager::instance().setCurrentId(noticeId);
  window::WindowManager& manager = window::WindowManager::instance();
  QCoro::Task<bool> checked = manager.isWindowOpen(kType);
  if (co_await std::move(checked)) {
    QCoro::Task<void> raised = window::WindowManager::bringToFront(kType);
    co_await std::move(raised);
    QCoro::Task<void> updated = updateOpenWindow(std::move(content), std::move(title));
    co_await std::move(updated);
    co_return;
  }
  const window::WindowOptions options = windowOptions(content);
  Json arguments{{"title", title.toStdString()}, {"content", content.toStdString()}};
  try {
    QCoro::Task<qint64> opening = manager.openWindow(kType, std::move(arguments), options);
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("system notice: the window did not open"), QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::module
