#include "app/module/utils/tables/system_notice/system_notice_view_model.h"

#include "app/core/utils/text_utils.h"
#include "app/core/window/window_controller.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_window_info.h"
#include "async/spawn.h"

#include <QWidget>
#include <algorithm>
#include <utility>
#include <cmath>

namespace qorvi::module {

SystemNoticeViewModel& SystemNoticeViewModel::instance() {
  static auto* model = new SystemNoticeViewModel();  // lives as long as the engine
  return *model;
}

int SystemNoticeViewModel::windowHeight(const QString& content) {
  const int text = static_cast<int>(std::ceil(core::TextUtils::textHeight(content)));
  return std::max(kMinHeight, text + kChromeHeight);
}

void SystemNoticeViewModel::updateContent(const QString& content, const QString& title) {
  _content.onlyUpdateValue(content);
  window::WindowManager& manager = window::WindowManager::instance();
  // Only the notice window frames itself; the main window's frame is not this model's.
  if (manager.isSubWindow()) {
    const QSize size(kWidth, windowHeight(content));
    async::spawn([size]() -> QCoro::Task<void> {
      // The window keeps one size: resizable for the change, fixed again
      // at the new size.
      window::WindowController controller = window::WindowManager::currentWindowController();
      QCoro::Task<bool> freed = controller.setResizable(true);
      co_await std::move(freed);
      QCoro::Task<bool> opened = controller.setMinimumSize(QSize(0, 0));
      co_await std::move(opened);
      QCoro::Task<bool> widened = controller.setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
      co_await std::move(widened);
      QCoro::Task<bool> resized = controller.setSize(size);
      co_await std::move(resized);
      QCoro::Task<bool> floor = controller.setMinimumSize(size);
      co_await std::move(floor);
      QCoro::Task<bool> ceiling = controller.setMaximumSize(size);
      co_await std::move(ceiling);
      QCoro::Task<bool> fixed = controller.setResizable(false);
      co_await std::move(fixed);
      QCoro::Task<bool> centred = controller.center();
      co_await std::move(centred);
    });
  }
  if (auto info = std::dynamic_pointer_cast<SystemNoticeWindowInfo>(manager.currentWindowInfo())) {
    info->updateTitle(title);
  }
  notifyListeners();
}

}  // namespace qorvi::module
