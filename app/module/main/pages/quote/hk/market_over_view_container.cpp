#include "app/module/main/pages/quote/hk/market_over_view_container.h"

#include "app/module/main/pages/quote/hk/hk_market_over_view_page.h"
#include "app/module/main/pages/quote/hk/market_over_view_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

MarketOverViewContainer::MarketOverViewContainer(core::MarketType market, QString refreshGroup, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("marketOverViewContainer"));
  auto* builder = new view_model::ViewModelBuilder<MarketOverViewViewModel>(
      {.create = [market] { return std::make_shared<MarketOverViewViewModel>(market); },
       // Each notification brings the block up to date in place.
       .builder = [page = QPointer<HKMarketOverViewPage>()](QWidget& context,
                                                            MarketOverViewViewModel& m) mutable -> QWidget* {
         if (!page) {
           page = new HKMarketOverViewPage(m, &context);
         } else {
           page->sync();
         }
         return page.data();
       }});
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder, [model = QPointer<MarketOverViewViewModel>(_model)]() -> QCoro::Task<void> {
        if (model) co_await model->refresh();
      },
      std::move(refreshGroup), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_refresh);
}

HKMarketOverViewPage* MarketOverViewContainer::page() const { return findChild<HKMarketOverViewPage*>(); }

}  // namespace qorvi::module::main
