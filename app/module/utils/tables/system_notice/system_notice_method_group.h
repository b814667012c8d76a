// The notice window's group "systemNotice": the main window hands an open
// notice window the next notice ("system_notice_update" {"title",
// "content"}). Other names are ignored; nothing is answered.
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::module {

class SystemNoticeMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("systemNotice");
  inline static const QString kUpdate = QStringLiteral("system_notice_update");

  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::module
