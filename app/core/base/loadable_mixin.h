// Parts of a screen that a parent can reload.
//
// A part (a widget) implements LoadableMixin. The parent makes a LoadableKey
// per part and hands it to the part, which attaches itself; the key then
// answers the part while it lives and nothing once it has gone.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <concepts>
#include <memory>

namespace qorvi::base {

class LoadableMixin {
public:
  virtual ~LoadableMixin() = default;
  // True when the part loaded; false when it could not. A failure that is a
  // bug throws.
  virtual QCoro::Task<bool> loadData() = 0;
};

// A handle shared by the parent and its part; copies name the same part.
class LoadableKey final {
public:
  LoadableKey() : _slot(std::make_shared<Slot>()) {}

  template <class W>
    requires std::derived_from<W, QWidget> && std::derived_from<W, LoadableMixin>
  void attach(W* part) {
    _slot->widget = part;
    _slot->loadable = part;
  }
  void detach() {
    _slot->widget = nullptr;
    _slot->loadable = nullptr;
  }
  // The attached part while it lives; null otherwise.
  [[nodiscard]] LoadableMixin* currentState() const { return _slot->widget ? _slot->loadable : nullptr; }
  [[nodiscard]] QWidget* currentWidget() const { return _slot->widget; }

  friend bool operator==(const LoadableKey& a, const LoadableKey& b) { return a._slot == b._slot; }

private:
  struct Slot {
    QPointer<QWidget> widget;
    LoadableMixin* loadable = nullptr;
  };
  std::shared_ptr<Slot> _slot;
};

}  // namespace qorvi::base
