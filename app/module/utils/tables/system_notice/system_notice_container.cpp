#include "app/module/utils/tables/system_notice/system_notice_container.h"

#include "app/module/utils/tables/system_notice/system_notice_page.h"
#include "app/module/utils/tables/system_notice/system_notice_view_model.h"
#include "app_core/view_model/view_model_builder.h"

#include <QVBoxLayout>

namespace qorvi::module {

SystemNoticeContainer::SystemNoticeContainer(const QString& content, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SystemNoticeContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SystemNoticeViewModel& model = SystemNoticeViewModel::instance();
  model.setContent(content);
  layout->addWidget(new view_model::ViewModelBuilder<SystemNoticeViewModel>(
      {.model = &model, .builder = view_model::pageBuilder<SystemNoticePage>()}, this));
}

}  // namespace qorvi::module
