#include "app/module/main/pages/quote/us/quote_us_index_container.h"

#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app/module/main/pages/quote/us/etf_filter_view_model.h"
#include "app/module/main/pages/quote/us/quote_us_index_page.h"
#include "app/module/main/pages/quote/us/quote_us_index_view_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "app_core/view_model/view_model_builder.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

QuoteUSIndexContainer::QuoteUSIndexContainer(QWidget* parent) : QuoteUSIndexContainer(makeParts(), parent) {}

QuoteUSIndexContainer::QuoteUSIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder([parts](bool, QWidget* current) { return current ? current : build(*parts); },
                            [parts](bool visible) {
                              // The tab's socket observers follow the tab on screen.
                              if (visible) {
                                parts->observers->subscribeAll();
                              } else {
                                parts->observers->unsubscribeAll();
                              }
                            },
                            parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("quoteUSIndexContainer"));
}

std::shared_ptr<QuoteUSIndexContainer::Parts> QuoteUSIndexContainer::makeParts() {
  auto parts = std::make_shared<Parts>();
  parts->model = std::make_shared<QuoteUSIndexViewModel>();
  parts->etfFilter = std::make_shared<ETFFilterViewModel>();
  parts->observers = std::make_shared<market::ObserverCollection>();
  parts->proportion = std::make_shared<ProportionControllerViewModel>();
  return parts;
}

QuoteUSIndexContainer::~QuoteUSIndexContainer() {
  // The page goes before its view models.
  delete content();
  _parts->model->dispose();
  _parts->etfFilter->dispose();
}

QWidget* QuoteUSIndexContainer::build(const Parts& parts) {
  auto* scope = new QWidget();
  scope->setObjectName(QStringLiteral("quoteUSScope"));
  state::ProviderScope::of(scope)
      .provide<market::ObserverCollection>(parts.observers)
      .provide<ETFFilterViewModel>(parts.etfFilter)
      .provide<ProportionControllerViewModel>(parts.proportion);
  // Reactive: the bar follows the view model (it notifies nothing today).
  auto* builder = new view_model::ViewModelBuilder<QuoteUSIndexViewModel>(
      {.model = parts.model.get(),
       .builder = [page = QPointer<QuoteUSIndexPage>()](QWidget& context, QuoteUSIndexViewModel& m) mutable -> QWidget* {
         if (!page) page = new QuoteUSIndexPage(m, &context);
         return page.data();
       }},
      scope);
  auto* fill = new QVBoxLayout(scope);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(builder);
  return scope;
}

QuoteUSIndexPage* QuoteUSIndexContainer::page() const { return findChild<QuoteUSIndexPage*>(); }

}  // namespace qorvi::module::main
