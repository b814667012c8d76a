// The US tab's root: offers the tab's quote observers (one collection,
// registered while the tab is on screen), the ETF filter, the industry and
// concept page's tab state and the tab's view model to everything below it,
// and builds the tab once over them (kept while the quote centre lives).
#pragma once

#include "app/module/main/pages/quote/components/quote_market_tab_scope.h"

#include <memory>

namespace qorvi::module::main {

class ETFFilterViewModel;
class QuoteUSIndexPage;
class QuoteUSIndexViewModel;

class QuoteUSIndexContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  explicit QuoteUSIndexContainer(QWidget* parent = nullptr);
  ~QuoteUSIndexContainer() override;

  [[nodiscard]] QuoteUSIndexViewModel& model() const { return *_parts->model; }
  [[nodiscard]] ETFFilterViewModel& etfFilter() const { return *_parts->etfFilter; }
  [[nodiscard]] market::ObserverCollection& observers() const { return *_parts->shared.observers; }
  [[nodiscard]] ProportionControllerViewModel& proportion() const { return *_parts->shared.proportion; }
  [[nodiscard]] QuoteUSIndexPage* page() const;

private:
  // Made before the base builds the content.
  struct Parts {
    std::shared_ptr<QuoteUSIndexViewModel> model;
    std::shared_ptr<ETFFilterViewModel> etfFilter;
    QuoteMarketTabShared shared;
  };

  QuoteUSIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent);
  [[nodiscard]] static std::shared_ptr<Parts> makeParts();
  [[nodiscard]] static QWidget* build(const Parts& parts);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::main
