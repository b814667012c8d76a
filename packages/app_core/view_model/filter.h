// A part of a screen that depends on one value selected from a view model
// offered above it, and is rebuilt only when that value changes.
//
//   layout->addWidget(view_model::filter<QuoteViewModel>(
//       this, [](QuoteViewModel& vm) { return vm.lastPrice.value(); },
//       [](const Decimal& price) { return new PriceLabel(price); }));
//
// After the notifications of a loop turn the selector runs again; the part is
// rebuilt when the new value differs from the previous one by == (containers,
// pairs and tuples compare element by element), or, when `shouldRebuild` is
// given, when shouldRebuild(previous, next) is true. The selector and the
// builder may take the part's widget as a first argument (for further
// lookups). To update widgets in place instead of rebuilding, use
// state::select directly.
#pragma once

#include "app_core/view_model/builder_host.h"
#include "state/change_notifier.h"
#include "state/watch.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace qorvi::view_model {

namespace detail {

class FilterView final : public BuilderHost {
  Q_OBJECT

public:
  explicit FilterView(QWidget* parent) : BuilderHost(parent) {}
  using BuilderHost::buildChild;
};

template <class F, class... A>
decltype(auto) callWithContext(F& fn, QWidget& context, A&&... args) {
  if constexpr (std::is_invocable_v<F&, QWidget&, A...>) {
    return fn(context, std::forward<A>(args)...);
  } else {
    return fn(std::forward<A>(args)...);
  }
}

}  // namespace detail

// Throws state::ProviderNotFound when nothing at or above `context` offers N.
template <class N, class Selector, class Builder, class ShouldRebuild = std::nullptr_t>
  requires std::derived_from<N, state::ChangeNotifier>
QWidget* filter(QWidget* context, Selector selector, Builder builder, ShouldRebuild shouldRebuild = nullptr) {
  auto* view = new detail::FilterView(context);
  auto& model = state::read<N>(view);
  auto build = std::make_shared<Builder>(std::move(builder));
  const auto first = detail::callWithContext(selector, *view, model);
  view->buildChild([&] { return detail::callWithContext(*build, *view, first); });
  state::select<N>(
      view,
      [view, sel = std::move(selector)](N& m) mutable { return detail::callWithContext(sel, *view, m); },
      [view, build](const auto& value) { view->buildChild([&] { return detail::callWithContext(*build, *view, value); }); },
      std::move(shouldRebuild));
  return view;
}

}  // namespace qorvi::view_model
