#include "state/provider_scope.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <boost/core/demangle.hpp>

namespace qorvi::state {

namespace {

// Scopes by the widget they are attached to; a scope removes itself when it
// dies, which happens while its widget still exists (it is the widget's child).
// Never destroyed, so a widget that outlives static destruction still finds it.
QHash<const QWidget*, ProviderScope*>& attached() {
  static auto* scopes = new QHash<const QWidget*, ProviderScope*>();
  return *scopes;
}

void assertGuiThread() {
  Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
             "ProviderScope", "providers are used on the GUI thread only");
}

}  // namespace

ProviderNotFound::ProviderNotFound(std::type_index type)
    : std::runtime_error("no provider of " + boost::core::demangle(type.name()) + " above this widget"),
      _typeName(boost::core::demangle(type.name())) {}

ProviderScope::ProviderScope(QWidget* widget) : QObject(widget), _widget(widget) {
  if (widget) attached().insert(widget, this);
}

ProviderScope::~ProviderScope() {
  if (_widget) attached().remove(_widget);
}

ProviderScope& ProviderScope::of(QWidget* widget) {
  Q_ASSERT(widget);
  assertGuiThread();
  if (ProviderScope* scope = attachedTo(widget)) return *scope;
  // Owned by the widget as its child.
  return *new ProviderScope(widget);
}

ProviderScope* ProviderScope::attachedTo(const QWidget* widget) { return attached().value(widget, nullptr); }

ProviderScope& ProviderScope::root() {
  static ProviderScope scope(nullptr);
  static const bool cleanupRegistered = [] {
    // Owned values (often QObjects) go while the application object still exists.
    if (QCoreApplication::instance()) qAddPostRoutine([] { root().clear(); });
    return true;
  }();
  Q_UNUSED(cleanupRegistered);
  return scope;
}

void ProviderScope::clear() {
  // Values may look up providers while they are destroyed; let them see an empty scope.
  auto entries = std::move(_entries);
  _entries.clear();
  entries.clear();
}

void ProviderScope::put(std::type_index type, Entry entry) {
  assertGuiThread();
  if (!entry.ptr) {
    _entries.erase(type);
    return;
  }
  // Keep the old value alive until the map no longer refers to it.
  Entry previous;
  auto it = _entries.find(type);
  if (it != _entries.end()) {
    previous = std::move(it->second);
    it->second = std::move(entry);
  } else {
    _entries.emplace(type, std::move(entry));
  }
}

void* ProviderScope::local(std::type_index type) const {
  const auto it = _entries.find(type);
  if (it == _entries.end()) return nullptr;
  const Entry& e = it->second;
  if (e.guarded && !e.guard) return nullptr;  // a lent QObject that has been destroyed
  return e.ptr;
}

void* ProviderScope::lookup(const QWidget* from, std::type_index type) {
  assertGuiThread();
  const auto& scopes = attached();
  if (!scopes.isEmpty()) {
    for (const QWidget* w = from; w; w = w->parentWidget()) {
      if (const ProviderScope* scope = scopes.value(w, nullptr)) {
        if (void* found = scope->local(type)) return found;
      }
    }
  }
  return root().local(type);
}

}  // namespace qorvi::state
