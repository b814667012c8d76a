// Rebuilding widgets from the state objects they depend on.
//
// watch<T>(widget, callback) finds the nearest T (see read<T>) and calls back
// when it notifies; select<T>(widget, selector, callback) calls back only when
// the selected value changes. Callbacks are coalesced: however many times the
// watched objects notify during one turn of the event loop, each watch runs at
// most once, on the next turn. The watches belong to the widget: nothing runs
// once it is destroyed, nor after the watched object is disposed or destroyed.
//
// A watch is bound to the object it found when it was made. Moving the widget
// under another scope does not re-bind it; a widget that moves between scopes
// cancels its watches and watches again.
#pragma once

#include "state/change_notifier.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QWidget;

namespace qorvi::state {

namespace detail {
class WatchHub;
}

// Identifies one watch of a widget. Dropping the handle does not cancel the
// watch (the widget owns it); cancel() does.
class WatchHandle final {
public:
  WatchHandle() = default;
  WatchHandle(detail::WatchHub* hub, quint64 id);

  void cancel();
  [[nodiscard]] bool isActive() const;

private:
  QPointer<detail::WatchHub> _hub;
  quint64 _id = 0;
};

// Calls `callback` (coalesced, on a later loop turn) when `source` notifies,
// for as long as `widget` lives. The callback receives the source.
WatchHandle watchNotifier(QWidget* widget, ChangeNotifier* source, std::function<void(ChangeNotifier&)> callback);

// `callback` is callable with no arguments or with T&.
template <class T, class Callback>
WatchHandle watch(QWidget* widget, Callback callback) {
  static_assert(std::is_base_of_v<ChangeNotifier, T>, "watch needs a ChangeNotifier");
  T& source = read<T>(widget);
  return watchNotifier(widget, &source, [cb = std::move(callback)](ChangeNotifier& n) mutable {
    if constexpr (std::is_invocable_v<Callback&, T&>) {
      cb(static_cast<T&>(n));
    } else {
      cb();
    }
  });
}

// Runs `selector(T&)` after the notifications of a turn and calls
// `callback(value)` when `shouldNotify(previous, next)` holds; by default when
// the values differ by ==. The first value is selected when the watch is made.
template <class T, class Selector, class Callback, class ShouldNotify = std::nullptr_t>
WatchHandle select(QWidget* widget, Selector selector, Callback callback, ShouldNotify shouldNotify = nullptr) {
  static_assert(std::is_base_of_v<ChangeNotifier, T>, "select needs a ChangeNotifier");
  using R = std::decay_t<std::invoke_result_t<Selector&, T&>>;
  T& source = read<T>(widget);
  auto previous = std::make_shared<R>(selector(source));
  return watchNotifier(widget, &source,
                       [previous, sel = std::move(selector), cb = std::move(callback),
                        should = std::move(shouldNotify)](ChangeNotifier& n) mutable {
                         R next = sel(static_cast<T&>(n));
                         bool notify = false;
                         if constexpr (std::is_same_v<ShouldNotify, std::nullptr_t>) {
                           notify = !(next == *previous);
                         } else {
                           notify = should(std::as_const(*previous), std::as_const(next));
                         }
                         if (!notify) return;
                         *previous = std::move(next);
                         cb(std::as_const(*previous));
                       });
}

}  // namespace qorvi::state
