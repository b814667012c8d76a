// Builds its content from whether it is on screen: visible once the window's
// visibility watcher finds it fully visible, not visible once fully hidden
// (partly visible keeps the last flag). False until the first report.
#pragma once

#include "app_core/view_model/base_state.h"
#include "frame/visibility_watcher.h"

#include <QPointer>
#include <functional>

class QVBoxLayout;

namespace qorvi::ui {

class VisibilityBuilder : public view_model::BaseState {
  Q_OBJECT

public:
  // Returns the content for `visible`: `current` to keep it (updated in
  // place), or a new widget that replaces it. `current` is null the first time.
  using Builder = std::function<QWidget*(bool visible, QWidget* current)>;
  using OnChanged = std::function<void(bool visible)>;

  explicit VisibilityBuilder(Builder builder, OnChanged onChanged = {}, QWidget* parent = nullptr);
  ~VisibilityBuilder() override;

  // The flag the content was last built with.
  [[nodiscard]] bool visible() const { return _visible; }
  [[nodiscard]] QWidget* content() const { return _content; }

protected:
  void rebuild() override;
  void showEvent(QShowEvent* event) override;
  // After the flag changed and the content was rebuilt.
  virtual void visibleChanged(bool visible) { Q_UNUSED(visible); }

private:
  void ensureWatch();
  void report(bool visible);
  void build();

  Builder _builder;
  OnChanged _onChanged;
  bool _visible = false;
  QVBoxLayout* _layout;
  QPointer<QWidget> _content;
  QPointer<frame::VisibilityWatcher> _watcher;
  frame::VisibilityWatcher::Handle _watch;
};

}  // namespace qorvi::ui
