// The mainland tab's root: offers the tab's quote observers (one collection,
// registered while the tab is on screen), the industry and concept page's
// tab state and the tab's one Stock Connect view model to everything below
// it. After the first frame the Stock Connect data loads (and reloads after
// each quote reset) and one use of BMP quotes for the mainland is reported.
#pragma once

#include "app/module/main/pages/quote/components/quote_market_tab_scope.h"

#include <memory>

namespace qorvi::module::market::hsg {
class MarketHSGConnectionVM;
}

namespace qorvi::module::main {

class QuoteHSIndexPage;
class QuoteHSIndexViewModel;

class QuoteHSIndexContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  explicit QuoteHSIndexContainer(QWidget* parent = nullptr);
  ~QuoteHSIndexContainer() override;

  [[nodiscard]] QuoteHSIndexViewModel& model() const { return *_parts->model; }
  [[nodiscard]] market::hsg::MarketHSGConnectionVM& connection() const { return *_parts->connection; }
  [[nodiscard]] market::ObserverCollection& observers() const { return *_parts->shared.observers; }
  [[nodiscard]] ProportionControllerViewModel& proportion() const { return *_parts->shared.proportion; }
  [[nodiscard]] QuoteHSIndexPage* page() const;

private:
  // Made before the base builds the content.
  struct Parts {
    std::shared_ptr<QuoteHSIndexViewModel> model;
    std::shared_ptr<market::hsg::MarketHSGConnectionVM> connection;
    QuoteMarketTabShared shared;
  };

  QuoteHSIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent);
  [[nodiscard]] static std::shared_ptr<Parts> makeParts();
  [[nodiscard]] static QWidget* build(const Parts& parts);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::main
