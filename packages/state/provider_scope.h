// Objects offered by type to a widget subtree.
//
// A ProviderScope attached to a widget offers values keyed by their exact type.
// read<T>(widget) walks up parentWidget() from the widget itself to the nearest
// scope offering T, then falls back to the process-wide root scope. Lookups
// follow the tree as it is at the time of the call, so a widget moved under
// another scope reads from its new ancestors at once.
//
// Ownership: provide(shared_ptr) shares ownership with the scope; provide(T*)
// lends the object, which its owner keeps alive. A lent QObject that is
// destroyed stops being offered, so nothing reads a dead object. A scope is a
// child of its widget and dies with it. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

class QWidget;

namespace qorvi::state {

// No scope on the way up (nor the root) offers the type asked for. Reading a
// provider that is not there is a wiring bug, so it throws to the error guard.
class ProviderNotFound final : public std::runtime_error {
public:
  explicit ProviderNotFound(std::type_index type);
  [[nodiscard]] const std::string& typeName() const { return _typeName; }

private:
  std::string _typeName;
};

class ProviderScope final : public QObject {
  Q_OBJECT

public:
  ~ProviderScope() override;

  // The scope attached to `widget`, created on first use.
  static ProviderScope& of(QWidget* widget);
  // The scope attached to exactly this widget, or null.
  [[nodiscard]] static ProviderScope* attachedTo(const QWidget* widget);
  // The fallback for every lookup; lives as long as the process (its values are
  // released when the application object goes).
  static ProviderScope& root();

  // Offers `value` as T here, replacing what this scope offered as T. A null
  // value withdraws the offer. Existing watches keep the object they found.
  template <class T>
  ProviderScope& provide(std::shared_ptr<T> value) {
    Entry e;
    e.ptr = const_cast<std::remove_const_t<T>*>(value.get());
    guard<T>(e, value.get());
    e.owned = std::move(value);
    put(typeid(T), std::move(e));
    return *this;
  }
  template <class T>
  ProviderScope& provide(T* value) {
    Entry e;
    e.ptr = const_cast<std::remove_const_t<T>*>(value);
    guard<T>(e, value);
    put(typeid(T), std::move(e));
    return *this;
  }

  // Plain values carried by the subtree (a window description, a theme mode,
  // a group tag), read with environment<T>(). Keyed apart from providers of T.
  template <class T>
  ProviderScope& setEnvironment(T value);

  template <class T>
  bool remove() {
    return _entries.erase(typeid(T)) > 0;
  }
  template <class T>
  [[nodiscard]] bool offers() const {
    return local(typeid(T)) != nullptr;
  }
  void clear();

  // The widget this scope is attached to; null for the root.
  [[nodiscard]] QWidget* widget() const { return _widget; }

  // What this scope alone offers under `type`, or null.
  [[nodiscard]] void* local(std::type_index type) const;
  // The nearest offer of `type` from `from` upwards, then the root; null when none.
  [[nodiscard]] static void* lookup(const QWidget* from, std::type_index type);

private:
  explicit ProviderScope(QWidget* widget);

  struct Entry {
    std::shared_ptr<void> owned;
    void* ptr = nullptr;
    QPointer<QObject> guard;
    bool guarded = false;
  };

  template <class T>
  static void guard(Entry& e, T* value) {
    if constexpr (std::is_base_of_v<QObject, T>) {
      e.guarded = true;
      e.guard = const_cast<std::remove_const_t<T>*>(value);
    }
  }
  void put(std::type_index type, Entry entry);

  QWidget* _widget = nullptr;
  std::unordered_map<std::type_index, Entry> _entries;
};

// The nearest T offered at or above `from` (or by the root); null when none.
template <class T>
[[nodiscard]] T* maybeRead(const QWidget* from) {
  return static_cast<T*>(ProviderScope::lookup(from, typeid(T)));
}

// The nearest T offered at or above `from` (or by the root), without
// subscribing. Throws ProviderNotFound when none is.
template <class T>
[[nodiscard]] T& read(const QWidget* from) {
  if (T* found = maybeRead<T>(from)) return *found;
  throw ProviderNotFound(typeid(T));
}

// A typed value carried by a scope for its subtree.
template <class T>
struct EnvironmentValue {
  T value;
};

template <class T>
ProviderScope& ProviderScope::setEnvironment(T value) {
  return provide(std::make_shared<EnvironmentValue<T>>(EnvironmentValue<T>{std::move(value)}));
}

// The nearest carried value of type T at or above `from`, then the root's; null when none.
template <class T>
[[nodiscard]] const T* environment(const QWidget* from) {
  const auto* carried = maybeRead<EnvironmentValue<T>>(from);
  return carried ? &carried->value : nullptr;
}

template <class T>
[[nodiscard]] T environmentOr(const QWidget* from, T fallback) {
  const T* found = environment<T>(from);
  return found ? *found : std::move(fallback);
}

}  // namespace qorvi::state
