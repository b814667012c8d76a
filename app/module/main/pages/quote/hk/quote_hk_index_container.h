// The Hong Kong tab's root: offers the tab's quote observers (one
// collection, registered while the tab is on screen), the industry and
// concept page's tab state and the tab's view model to everything below it,
// and builds the tab once over them.
#pragma once

#include "app/module/main/pages/quote/components/quote_market_tab_scope.h"

#include <memory>

namespace qorvi::module::main {

class QuoteHKIndexPage;
class QuoteHKIndexViewModel;

class QuoteHKIndexContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  explicit QuoteHKIndexContainer(QWidget* parent = nullptr);
  ~QuoteHKIndexContainer() override;

  [[nodiscard]] QuoteHKIndexViewModel& model() const { return *_parts->model; }
  [[nodiscard]] market::ObserverCollection& observers() const { return *_parts->shared.observers; }
  [[nodiscard]] ProportionControllerViewModel& proportion() const { return *_parts->shared.proportion; }
  [[nodiscard]] QuoteHKIndexPage* page() const;

private:
  // Made before the base builds the content.
  struct Parts {
    std::shared_ptr<QuoteHKIndexViewModel> model;
    QuoteMarketTabShared shared;
  };

  QuoteHKIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent);
  [[nodiscard]] static std::shared_ptr<Parts> makeParts();
  [[nodiscard]] static QWidget* build(const Parts& parts);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::main
