// The widget that makes a screen's view model once, offers it by type to
// every widget below it (state::read / watch / select / filter) and builds
// the screen from it.
//
//   new view_model::ViewModelBuilder<TicksDetailViewModel>({
//       .create = [symbol] { return std::make_shared<TicksDetailViewModel>(symbol); },
//       .builder = view_model::pageBuilder<TicksDetailPage>(),
//   }, parent);
//
// Reactive (the default): the builder owns the view model (disposes it when it
// goes) and runs `builder` again after the view model notifies, coalesced to
// at most one rebuild per loop turn. Non-reactive: `builder` runs only when the
// builder widget itself is (re)built, and the view model is lent to the
// widgets below, which depend on it selectively (filter, watch, select); it is
// never disposed here. A `model` given instead of `create` is always lent.
//
// `onModelReady` runs right after the view model is made, before the first
// build; `afterFirstFrame` once, after the first frame that shows the builder.
// Changing the builder keeps the view model: `create` runs once per widget.
#pragma once

#include "app_core/view_model/builder_host.h"
#include "frame/first_frame.h"
#include "state/change_notifier.h"
#include "state/provider_scope.h"
#include "state/watch.h"

#include <QPointer>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace qorvi::view_model {

template <class T>
  requires std::derived_from<T, state::ChangeNotifier>
class ViewModelBuilder final : public BuilderHost {
public:
  using Create = std::function<std::shared_ptr<T>()>;
  using Builder = std::function<QWidget*(QWidget& context, T& model)>;
  using Callback = std::function<void(QWidget& context, T& model)>;

  struct Config {
    Create create;         // makes the view model; or
    T* model = nullptr;    // an existing one, lent
    Builder builder;
    Callback onModelReady;
    Callback afterFirstFrame;
    bool reactive = true;
  };

  explicit ViewModelBuilder(Config config, QWidget* parent = nullptr)
      : BuilderHost(parent), _builder(std::move(config.builder)), _reactive(config.reactive) {
    Q_ASSERT_X(config.create || config.model, "ViewModelBuilder", "needs create or model");
    if (config.create) {
      _owned = config.create();
      _model = _owned.get();
    } else {
      _model = config.model;
    }
    Q_ASSERT(_model);
    state::ProviderScope::of(this).template provide<T>(_model.data());
    if (config.onModelReady) config.onModelReady(*this, *_model);
    if (config.afterFirstFrame) {
      frame::afterFirstFrame(this, [this, callback = std::move(config.afterFirstFrame)] {
        if (_model) callback(*this, *_model);
      });
    }
    // Before the first build, so a write made while building is not missed.
    if (_reactive) state::watchNotifier(this, _model.data(), [this](state::ChangeNotifier&) { rebuild(); });
    rebuild();
  }

  ~ViewModelBuilder() override {
    // The screen may refer to the view model until it is gone.
    destroyChild();
    if (_owned && _reactive) _owned->dispose();
  }

  [[nodiscard]] T& model() const { return *_model; }
  [[nodiscard]] bool isReactive() const { return _reactive; }
  [[nodiscard]] bool ownsModel() const { return _owned != nullptr; }

  // Runs the builder again with the same view model.
  void rebuild() {
    buildChild([this]() -> QWidget* { return _builder && _model ? _builder(*this, *_model) : nullptr; });
  }
  // A new configuration from the parent: the view model stays.
  void setBuilder(Builder builder) {
    _builder = std::move(builder);
    rebuild();
  }

private:
  Builder _builder;
  std::shared_ptr<T> _owned;
  QPointer<T> _model;
  bool _reactive;
};

// A builder for a page class made once from the view model (`Page(T&)`); each
// later build calls its rebuild(model), or rebuild(), and keeps the page, so
// focus, selection and scroll positions survive the rebuilds.
template <class Page>
auto pageBuilder() {
  return [page = QPointer<Page>()](QWidget& /*context*/, auto& model) mutable -> QWidget* {
    if (!page) {
      page = new Page(model);
    } else if constexpr (requires(Page& p, decltype(model) m) { p.rebuild(m); }) {
      page->rebuild(model);
    } else {
      page->rebuild();
    }
    return page.data();
  };
}

}  // namespace qorvi::view_model
