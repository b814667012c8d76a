#include "app/module/main/pages/quote/hs/hs_market_overview_container.h"

#include "app/module/main/pages/quote/hs/hs_market_overview_page.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HSMarketOverviewContainer::HSMarketOverviewContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hsMarketOverviewContainer"));
  auto* builder = new view_model::ViewModelBuilder<HSMarketOverviewViewModel>(
      {.create = [] { return std::make_shared<HSMarketOverviewViewModel>(); },
       // Each notification brings the block up to date in place.
       .builder = [page = QPointer<HSMarketOverviewPage>()](QWidget& context,
                                                            HSMarketOverviewViewModel& m) mutable -> QWidget* {
         if (!page) {
           page = new HSMarketOverviewPage(m, &context);
         } else {
           page->sync();
         }
         return page.data();
       },
       .onModelReady = [](QWidget&, HSMarketOverviewViewModel& m) { m.initState(); }});
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder, [model = QPointer<HSMarketOverviewViewModel>(_model)]() -> QCoro::Task<void> {
        if (model) co_await model->refreshData();
      },
      QStringLiteral("quote/hs"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_refresh);
}

HSMarketOverviewPage* HSMarketOverviewContainer::page() const { return findChild<HSMarketOverviewPage*>(); }

}  // namespace qorvi::module::main
