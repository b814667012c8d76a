#include "app/module/utils/tables/system_notice/system_notice_window_info.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_container.h"
#include "app/module/utils/tables/system_notice/system_notice_method_group.h"
#include "app/module/utils/tables/system_notice/system_notice_window.h"

namespace qorvi::module {

SystemNoticeWindowInfo::SystemNoticeWindowInfo(const Json& arguments)
    : _title(core::asString(arguments, "title")),
      _content(core::asString(arguments, "content")),
      _groups{{SystemNoticeMethodGroup::kGroup, std::make_shared<SystemNoticeMethodGroup>()}} {}

QString SystemNoticeWindowInfo::type() const { return SystemNoticeWindow::kType; }

QString SystemNoticeWindowInfo::title(const QWidget*) const { return _title; }

window::MethodGroupTable SystemNoticeWindowInfo::methodGroups() { return _groups; }

QWidget* SystemNoticeWindowInfo::windowEntry(QWidget* parent) { return new SystemNoticeContainer(_content, parent); }

void SystemNoticeWindowInfo::updateTitle(const QString& title) {
  _title = title;
  notifyListeners();
}

void SystemNoticeWindowInfo::registerWindow() {
  window::WindowManager::instance().registerWindow(
      SystemNoticeWindow::kType, [](const Json& arguments) { return std::make_shared<SystemNoticeWindowInfo>(arguments); });
}

}  // namespace qorvi::module
