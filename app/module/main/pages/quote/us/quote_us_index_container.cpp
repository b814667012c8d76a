#include "app/module/main/pages/quote/us/quote_us_index_container.h"

#include "app/module/main/pages/quote/us/etf_filter_view_model.h"
#include "app/module/main/pages/quote/us/quote_us_index_page.h"
#include "app/module/main/pages/quote/us/quote_us_index_view_model.h"
#include "app_core/view_model/view_model_builder.h"
#include "state/provider_scope.h"

#include <QPointer>

namespace qorvi::module::main {

QuoteUSIndexContainer::QuoteUSIndexContainer(QWidget* parent) : QuoteUSIndexContainer(makeParts(), parent) {}

QuoteUSIndexContainer::QuoteUSIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder([parts](bool, QWidget* current) { return current ? current : build(*parts); },
                            parts->shared.followVisibility(), parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("quoteUSIndexContainer"));
}

std::shared_ptr<QuoteUSIndexContainer::Parts> QuoteUSIndexContainer::makeParts() {
  auto parts = std::make_shared<Parts>();
  parts->model = std::make_shared<QuoteUSIndexViewModel>();
  parts->etfFilter = std::make_shared<ETFFilterViewModel>();
  parts->shared = QuoteMarketTabShared::make();
  return parts;
}

QuoteUSIndexContainer::~QuoteUSIndexContainer() {
  // The page goes before its view models.
  delete content();
  _parts->model->dispose();
  _parts->etfFilter->dispose();
}

QWidget* QuoteUSIndexContainer::build(const Parts& parts) {
  QWidget* scope = parts.shared.makeScope(QStringLiteral("quoteUSScope"));
  state::ProviderScope::of(scope).provide<ETFFilterViewModel>(parts.etfFilter);
  // Reactive: the bar follows the view model (it notifies nothing today).
  auto* builder = new view_model::ViewModelBuilder<QuoteUSIndexViewModel>(
      {.model = parts.model.get(),
       .builder = [page = QPointer<QuoteUSIndexPage>()](QWidget& context, QuoteUSIndexViewModel& m) mutable -> QWidget* {
         if (!page) page = new QuoteUSIndexPage(m, &context);
         return page.data();
       }},
      scope);
  QuoteMarketTabShared::fill(scope, builder);
  return scope;
}

QuoteUSIndexPage* QuoteUSIndexContainer::page() const { return findChild<QuoteUSIndexPage*>(); }

}  // namespace qorvi::module::main
