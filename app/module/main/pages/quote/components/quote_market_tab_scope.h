// What every market tab of the quote centre offers to its pages: one
// collection of the tab's quote observers (registered while the tab is on
// screen) and the industry and concept page's tab state. The tab's root
// makes them before its content and keeps them for its lifetime.
#pragma once

#include "app/widgets/watchers/visibility_builder.h"

#include <memory>

namespace qorvi::module::market {
class ObserverCollection;
}

namespace qorvi::module::main {

class ProportionControllerViewModel;

struct QuoteMarketTabShared {
  std::shared_ptr<market::ObserverCollection> observers;
  std::shared_ptr<ProportionControllerViewModel> proportion;

  [[nodiscard]] static QuoteMarketTabShared make();
  // The root's visibility callback: the observers follow the tab on screen.
  [[nodiscard]] ui::VisibilityBuilder::OnChanged followVisibility() const;
  // A widget named `name` offering both to everything below it.
  [[nodiscard]] QWidget* makeScope(const QString& name) const;
  // `child` filling `scope`.
  static void fill(QWidget* scope, QWidget* child);
};

}  // namespace qorvi::module::main
