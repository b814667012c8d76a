#include "app/module/main/pages/quote/hs/hs_overview_container.h"

#include "app/module/main/pages/quote/hs/hs_overview_page.h"
#include "app/module/main/pages/quote/hs/hs_overview_view_model.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HSOverviewContainer::HSOverviewContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hsOverviewContainer"));
  auto* builder = new view_model::ViewModelBuilder<HSOverviewViewModel>(
      {.create = [] { return std::make_shared<HSOverviewViewModel>(); },
       .builder = [page = QPointer<HSOverviewPage>()](QWidget& context, HSOverviewViewModel& m) mutable -> QWidget* {
         if (!page) page = new HSOverviewPage(m, &context);
         return page.data();
       },
       .reactive = false});
  _model = &builder->model();
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(builder);
}

HSOverviewContainer::~HSOverviewContainer() {
  // A non-reactive builder leaves the view model to its owner.
  _model->dispose();
}

HSOverviewPage* HSOverviewContainer::page() const { return findChild<HSOverviewPage*>(); }

}  // namespace qorvi::module::main
