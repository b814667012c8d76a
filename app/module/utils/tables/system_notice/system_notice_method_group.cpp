#include "app/module/utils/tables/system_notice/system_notice_method_group.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_view_model.h"

namespace qorvi::module {

QCoro::Task<Json> SystemNoticeMethodGroup::onCall(qint64 fromWindowId, QString name, Json data) {
  // Notices come from the main window, which received them from the broker.
  if (name != kUpdate || fromWindowId != window::kMainWindowId) co_return Json();
  SystemNoticeViewModel::instance().updateContent(core::asString(data, "content"), core::asString(data, "title"));
  co_return Json();
}

}  // namespace qorvi::module
