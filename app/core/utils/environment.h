// A typed value handed down a widget subtree (the security detail page hands
// down the asset id, market, asset kind, K-line type and scene). Widgets below
// read the nearest value of their type and are told when it changes to a
// different one.
#pragma once

#include "state/change_notifier.h"
#include "state/provider_scope.h"
#include "state/watch.h"

#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::core {

template <class T>
class Environment final : public QWidget {
public:
  using Notifier = state::ValueNotifier<T>;

  Environment(T value, QWidget* child, QWidget* parent = nullptr)
      : QWidget(parent), _notifier(new Notifier(std::move(value), this)), _child(child) {
    state::ProviderScope::of(this).provide(_notifier);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child != nullptr) layout->addWidget(child);
  }

  [[nodiscard]] const T& value() const { return _notifier->value(); }
  // Dependents are told only when the value differs from the one before.
  void setValue(T value) { _notifier->setValue(std::move(value)); }
  [[nodiscard]] QWidget* child() const { return _child; }

  // The nearest value of type T at or above `widget`; none when there is none.
  [[nodiscard]] static std::optional<T> of(const QWidget* widget) {
    if (const auto* n = state::maybeRead<Notifier>(widget)) return n->value();
    return std::nullopt;
  }
  // Calls `callback` with the new value after each change, while `widget` lives.
  static std::optional<state::WatchHandle> watch(QWidget* widget, std::function<void(const T&)> callback) {
    auto* n = state::maybeRead<Notifier>(widget);
    if (n == nullptr) return std::nullopt;
    return state::watchNotifier(widget, n, [cb = std::move(callback)](state::ChangeNotifier& source) {
      cb(static_cast<Notifier&>(source).value());
    });
  }

private:
  Notifier* _notifier;
  QWidget* _child;
};

// `child` itself when `value` is none, else `child` under an Environment of it.
template <class T>
[[nodiscard]] QWidget* environment(QWidget* child, std::optional<T> value, QWidget* parent = nullptr) {
  if (!value) {
    if (parent != nullptr) child->setParent(parent);
    return child;
  }
  return new Environment<T>(std::move(*value), child, parent);
}

}  // namespace qorvi::core
