#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"

#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

FundFlowsContainer::FundFlowsContainer(QString symbol, core::MarketType market, QWidget* parent, clock::Clock& clock)
    : QWidget(parent) {
  setObjectName(QStringLiteral("fundFlowsContainer"));
  auto* builder = new view_model::ViewModelBuilder<FundFlowsViewModel>({
      .create = [symbol = std::move(symbol), market, &clock] {
        return std::make_shared<FundFlowsViewModel>(symbol, market, clock);
      },
      .builder = [page = QPointer<FundFlowsPage>()](QWidget&, FundFlowsViewModel& model) mutable -> QWidget* {
        if (!page) page = new FundFlowsPage(model);
        return page.data();
      },
      .onModelReady =
          [](QWidget&, FundFlowsViewModel& model) {
            async::spawn(model.refreshData());
            model.startTimer();
          },
      .reactive = false,
  });
  _model = &builder->model();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(builder);
}

FundFlowsContainer::~FundFlowsContainer() {
  // A non-reactive builder leaves the view model's end to its owner.
  _model->dispose();
}

FundFlowsPage* FundFlowsContainer::page() const { return findChild<FundFlowsPage*>(); }

}  // namespace qorvi::module::quotes
