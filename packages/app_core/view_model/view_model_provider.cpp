#include "app_core/view_model/view_model_provider.h"

#include "frame/first_frame.h"

namespace qorvi::view_model {

ViewModelProvider::ViewModelProvider(std::vector<ProviderEntry> providers, Builder builder,
                                     AfterFirstFrame afterFirstFrame, QWidget* parent)
    : BuilderHost(parent), _providers(std::move(providers)), _builder(std::move(builder)) {
  auto& scope = state::ProviderScope::of(this);
  for (const auto& entry : _providers) entry._offer(scope);
  if (afterFirstFrame) {
    frame::afterFirstFrame(this, [this, callback = std::move(afterFirstFrame)] { callback(*this); });
  }
  rebuild();
}

ViewModelProvider::~ViewModelProvider() {
  // The content may refer to the offered objects until it is gone.
  destroyChild();
  // Nothing may find an offered object once its entry lets it go.
  if (auto* scope = state::ProviderScope::attachedTo(this)) scope->clear();
  for (const auto& entry : _providers) {
    if (entry._release) entry._release();
  }
}

void ViewModelProvider::rebuild() {
  buildChild([this]() -> QWidget* { return _builder ? _builder(*this) : nullptr; });
}

}  // namespace qorvi::view_model
