#include "app/module/utils/quotes/build_context_extension.h"

#include "app/core/utils/environment.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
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

void applySubscribeFlag(QWidget* widget, ui::BatchAssetSubscribe* subscribe, QPointer<QObject>& watched) {
  ui::InheritedVisibility* flag = ui::InheritedVisibility::of(widget);
  if (flag != watched) {
    if (watched) QObject::disconnect(watched, nullptr, widget, nullptr);
    watched = flag;
    if (flag != nullptr) {
      QObject::connect(flag, &ui::InheritedVisibility::changed, widget,
                       [widget, subscribe, &watched] { applySubscribeFlag(widget, subscribe, watched); });
    }
  }
  const bool enabled = widget->isVisible() && isSubscribeEnable(widget);
  if (enabled == subscribe->params().isSubscribed) return;
  ui::BatchAssetSubscribe::Params params = subscribe->params();
  params.isSubscribed = enabled;
  subscribe->setParams(std::move(params));
}

std::optional<core::MarketType> marketType(const QWidget* context) {
  return core::Environment<core::MarketType>::of(context);
}

}  // namespace qorvi::module::quotes::BuildContextExtension
