#include "app/module/quotes/pages/self_select/index/warrant_list_container.h"

#include "app/module/quotes/pages/self_select/index/warrant_list_page.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_view_model.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

WarrantListContainer::WarrantListContainer(QString symbol, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("warrantListContainer"));
  auto* builder = new view_model::ViewModelBuilder<WarrantListViewModel>({
      .create = [symbol = std::move(symbol)] { return std::make_shared<WarrantListViewModel>(symbol); },
      .builder = [page = QPointer<WarrantListPage>()](QWidget&, WarrantListViewModel& model) mutable -> QWidget* {
        if (!page) page = new WarrantListPage(model);
        return page.data();
      },
      .onModelReady = [](QWidget&, WarrantListViewModel& model) { model.init(); },
      .reactive = false,
  });
  _model = &builder->model();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(builder);
}

WarrantListContainer::~WarrantListContainer() { _model->dispose(); }

WarrantListPage* WarrantListContainer::page() const { return findChild<WarrantListPage*>(); }

}  // namespace qorvi::module::quotes
