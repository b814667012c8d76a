#include "app/module/main/pages/quote/hk/hk_overview_container.h"

#include "app/module/main/pages/quote/hk/hk_overview_page.h"
#include "app/module/main/pages/quote/hk/hk_overview_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HKOverviewContainer::HKOverviewContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkOverviewContainer"));
  auto* builder = new view_model::ViewModelBuilder<HKOverviewViewModel>(
      {.create = [] { return std::make_shared<HKOverviewViewModel>(); },
       .builder = [page = QPointer<HKOverviewPage>()](QWidget& context, HKOverviewViewModel& m) mutable -> QWidget* {
         if (!page) page = new HKOverviewPage(m, &context);
         return page.data();
       },
       .onModelReady = [](QWidget&, HKOverviewViewModel&) {
         async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::hk));
       },
       .reactive = false});
  _model = &builder->model();
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(builder);
}

HKOverviewContainer::~HKOverviewContainer() {
  // A non-reactive builder leaves the view model to its owner.
  _model->dispose();
}

HKOverviewPage* HKOverviewContainer::page() const { return findChild<HKOverviewPage*>(); }

}  // namespace qorvi::module::main
