#include "app/root/notices/notice_binding.h"

#include "app/module/utils/tables/system_notice/system_notice_revoke_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_window_info.h"
#include "app/root/notices/remote_message.h"

namespace qorvi {

void registerNotices() {
  module::SystemNoticeWindowInfo::registerWindow();
  // Keeps the hooks other features filled.
  ui::RemoteMessage::Hooks hooks = ui::RemoteMessage::hooks();
  hooks.closeRevokedNotice = [](QStringList ids) {
    return module::SystemNoticeRevokeManager::instance().checkAndClose(std::move(ids));
  };
  ui::RemoteMessage::setHooks(std::move(hooks));
}

}  // namespace qorvi
