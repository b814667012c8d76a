// The side bar's "function" page: the function centre over its view model,
// asking the remote configuration for a fresh full set each time it is built
// while on screen (each switch to the page), so a changed list shows up.
#pragma once

#include "app/widgets/watchers/visibility_builder.h"

#include <functional>

namespace qorvi::module::main {

class FunctionPage;

class FunctionPageContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  // Null: DynamicConfig::fetchAllConfig of the engine.
  using Refresh = std::function<void()>;

  explicit FunctionPageContainer(Refresh refresh = {}, QWidget* parent = nullptr);

  [[nodiscard]] FunctionPage* page() const;
};

}  // namespace qorvi::module::main
