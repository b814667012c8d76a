#include "app/module/main/pages/quote/components/quote_market_tab_scope.h"

#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

QuoteMarketTabShared QuoteMarketTabShared::make() {
  return {.observers = std::make_shared<market::ObserverCollection>(),
          .proportion = std::make_shared<ProportionControllerViewModel>()};
}

ui::VisibilityBuilder::OnChanged QuoteMarketTabShared::followVisibility() const {
  return [observers = observers](bool visible) {
    if (visible) {
      observers->subscribeAll();
    } else {
      observers->unsubscribeAll();
    }
  };
}

QWidget* QuoteMarketTabShared::makeScope(const QString& name) const {
  auto* scope = new QWidget();
  scope->setObjectName(name);
  state::ProviderScope::of(scope)
      .provide<market::ObserverCollection>(observers)
      .provide<ProportionControllerViewModel>(proportion);
  return scope;
}

void QuoteMarketTabShared::fill(QWidget* scope, QWidget* child) {
  auto* column = new QVBoxLayout(scope);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(child);
}

}  // namespace qorvi::module::main
