#include "app/module/main/pages/quote/fund/filter/fund_filter_container.h"

#include "app/module/main/pages/quote/fund/filter/fund_filter_page.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

FundFilterContainer::FundFilterContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fundFilterContainer"));
  auto* builder = new view_model::ViewModelBuilder<FundFilterViewModel>(
      {
          .create = [] { return std::make_shared<FundFilterViewModel>(); },
          .builder = [page = QPointer<FundFilterPage>()](QWidget&, FundFilterViewModel& model) mutable -> QWidget* {
            if (!page) page = new FundFilterPage(model);
            return page.data();
          },
          .afterFirstFrame = [](QWidget&, FundFilterViewModel& model) { async::spawn(model.init()); },
          .reactive = false,
      },
      this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(builder);
  _model = &builder->model();
}

FundFilterContainer::~FundFilterContainer() {
  // A non-reactive builder leaves the view model's listeners to its owner.
  _model->dispose();
}

FundFilterViewModel& FundFilterContainer::model() const { return *_model; }

FundFilterPage* FundFilterContainer::page() const { return findChild<FundFilterPage*>(); }

}  // namespace qorvi::module::main
