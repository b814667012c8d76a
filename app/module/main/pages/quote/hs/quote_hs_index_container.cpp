#include "app/module/main/pages/quote/hs/quote_hs_index_container.h"

#include "app/module/main/pages/quote/hs/quote_hs_index_page.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_view_model.h"
#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"
#include "app/providers/permission/permission_manager.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

namespace qorvi::module::main {

using market::hsg::MarketHSGConnectionVM;

QuoteHSIndexContainer::QuoteHSIndexContainer(QWidget* parent) : QuoteHSIndexContainer(makeParts(), parent) {}

QuoteHSIndexContainer::QuoteHSIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder([parts](bool, QWidget* current) { return current ? current : build(*parts); },
                            parts->shared.followVisibility(), parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("quoteHSIndexContainer"));
}

std::shared_ptr<QuoteHSIndexContainer::Parts> QuoteHSIndexContainer::makeParts() {
  auto parts = std::make_shared<Parts>();
  parts->model = std::make_shared<QuoteHSIndexViewModel>();
  parts->connection = std::make_shared<MarketHSGConnectionVM>();
  parts->shared = QuoteMarketTabShared::make();
  return parts;
}

QuoteHSIndexContainer::~QuoteHSIndexContainer() {
  // The page goes before its view models.
  delete content();
  _parts->model->dispose();
  // Releases the quote-reset listener.
  _parts->connection->dispose();
}

QWidget* QuoteHSIndexContainer::build(const Parts& parts) {
  QWidget* scope = parts.shared.makeScope(QStringLiteral("quoteHSScope"));
  auto* connection = new view_model::ViewModelBuilder<MarketHSGConnectionVM>(
      {.model = parts.connection.get(),
       .builder = [model = parts.model](QWidget& context, MarketHSGConnectionVM&) -> QWidget* {
         return new view_model::ViewModelBuilder<QuoteHSIndexViewModel>(
             {.model = model.get(),
              .builder = [](QWidget& inner, QuoteHSIndexViewModel& m) -> QWidget* {
                return new QuoteHSIndexPage(m, &inner);
              },
              .reactive = false},
             &context);
       },
       .afterFirstFrame =
           [](QWidget&, MarketHSGConnectionVM& m) {
             m.initState();
             async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::sh));
           },
       .reactive = false},
      scope);
  QuoteMarketTabShared::fill(scope, connection);
  return scope;
}

QuoteHSIndexPage* QuoteHSIndexContainer::page() const { return findChild<QuoteHSIndexPage*>(); }

}  // namespace qorvi::module::main
