#include "app/module/utils/quotes/build_context_extension.h"

#include "app/core/utils/environment.h"
#include "app/widgets/watchers/inherited_visibility.h"

namespace qorvi::module::quotes::BuildContextExtension {

bool isSubscribeEnable(const QWidget* context) {
  const ui::InheritedVisibility* v = ui::InheritedVisibility::of(context);
  return v == nullptr || v->visible();
}

void watchSubscribeEnable(QWidget* context, std::function<void(bool)> onChange) {
  ui::InheritedVisibility* v = ui::InheritedVisibility::of(context);
  if (v == nullptr) return;
  QObject::connect(v, &ui::InheritedVisibility::changed, context, std::move(onChange));
}

std::optional<core::MarketType> marketType(const QWidget* context) {
  return core::Environment<core::MarketType>::of(context);
}

}  // namespace qorvi::module::quotes::BuildContextExtension
