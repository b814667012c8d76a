#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"

#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app_core/view_model/view_model_builder.h"

namespace qorvi::module::main {

QuoteHKIndexContainer::QuoteHKIndexContainer(QWidget* parent) : QuoteHKIndexContainer(makeParts(), parent) {}

QuoteHKIndexContainer::QuoteHKIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder([parts](bool, QWidget* current) { return current ? current : build(*parts); },
                            parts->shared.followVisibility(), parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("quoteHKIndexContainer"));
}

std::shared_ptr<QuoteHKIndexContainer::Parts> QuoteHKIndexContainer::makeParts() {
  auto parts = std::make_shared<Parts>();
  parts->model = std::make_shared<QuoteHKIndexViewModel>();
  parts->shared = QuoteMarketTabShared::make();
  return parts;
}

QuoteHKIndexContainer::~QuoteHKIndexContainer() {
  // The page goes before its view model.
  delete content();
  _parts->model->dispose();
}

QWidget* QuoteHKIndexContainer::build(const Parts& parts) {
  QWidget* scope = parts.shared.makeScope(QStringLiteral("quoteHKScope"));
  auto* builder = new view_model::ViewModelBuilder<QuoteHKIndexViewModel>(
      {.model = parts.model.get(),
       .builder = [](QWidget& context, QuoteHKIndexViewModel& m) -> QWidget* { return new QuoteHKIndexPage(m, &context); },
       .reactive = false},
      scope);
  QuoteMarketTabShared::fill(scope, builder);
  return scope;
}

QuoteHKIndexPage* QuoteHKIndexContainer::page() const { return findChild<QuoteHKIndexPage*>(); }

}  // namespace qorvi::module::main
