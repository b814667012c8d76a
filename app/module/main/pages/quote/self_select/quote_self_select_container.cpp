#include "app/module/main/pages/quote/self_select/quote_self_select_container.h"

#include "app/module/main/pages/quote/self_select/quote_self_select_page.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_view_model.h"
#include "app_core/view_model/view_model_builder.h"

namespace qorvi::module::main {

QuoteSelfSelectContainer::QuoteSelfSelectContainer(QWidget* parent) : ui::KeepAliveContainer(parent) {
  setObjectName(QStringLiteral("quoteSelfSelectContainer"));
}

QWidget* QuoteSelfSelectContainer::build() {
  return new view_model::ViewModelBuilder<QuoteSelfSelectViewModel>(
      {
          .create = [] { return std::make_shared<QuoteSelfSelectViewModel>(); },
          .builder = view_model::pageBuilder<QuoteSelfSelectPage>(),
      },
      this);
}

QuoteSelfSelectViewModel* QuoteSelfSelectContainer::model() const {
  auto* builder = dynamic_cast<view_model::ViewModelBuilder<QuoteSelfSelectViewModel>*>(content());
  return builder ? &builder->model() : nullptr;
}

QuoteSelfSelectPage* QuoteSelfSelectContainer::page() const { return findChild<QuoteSelfSelectPage*>(); }

}  // namespace qorvi::module::main
