#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"

#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "app_core/view_model/view_model_builder.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

QuoteHKIndexContainer::QuoteHKIndexContainer(QWidget* parent) : QuoteHKIndexContainer(makeParts(), parent) {}

QuoteHKIndexContainer::QuoteHKIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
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
  setObjectName(QStringLiteral("quoteHKIndexContainer"));
}

std::shared_ptr<QuoteHKIndexContainer::Parts> QuoteHKIndexContainer::makeParts() {
  auto parts = std::make_shared<Parts>();
  parts->model = std::make_shared<QuoteHKIndexViewModel>();
  parts->observers = std::make_shared<market::ObserverCollection>();
  parts->proportion = std::make_shared<ProportionControllerViewModel>();
  return parts;
}

QuoteHKIndexContainer::~QuoteHKIndexContainer() {
  // The page goes before its view model.
  delete content();
  _parts->model->dispose();
}

QWidget* QuoteHKIndexContainer::build(const Parts& parts) {
  auto* scope = new QWidget();
  scope->setObjectName(QStringLiteral("quoteHKScope"));
  state::ProviderScope::of(scope)
      .provide<market::ObserverCollection>(parts.observers)
      .provide<ProportionControllerViewModel>(parts.proportion);
  auto* builder = new view_model::ViewModelBuilder<QuoteHKIndexViewModel>(
      {.model = parts.model.get(),
       .builder = [](QWidget& context, QuoteHKIndexViewModel& m) -> QWidget* { return new QuoteHKIndexPage(m, &context); },
       .reactive = false},
      scope);
  auto* fill = new QVBoxLayout(scope);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(builder);
  return scope;
}

QuoteHKIndexPage* QuoteHKIndexContainer::page() const { return findChild<QuoteHKIndexPage*>(); }

}  // namespace qorvi::module::main
