// A handle on a navigator that exists before it and outlives it: code that
// navigates holds the key and asks it for the navigator when it needs one.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::navigator {

class Navigator;

class NavigatorKey final {
public:
  NavigatorKey() = default;
  NavigatorKey(const NavigatorKey&) = delete;
  NavigatorKey& operator=(const NavigatorKey&) = delete;

  // The navigator attached to this key, or null before one is built and after it is gone.
  [[nodiscard]] Navigator* currentState() const;
  [[nodiscard]] bool isMounted() const { return !_navigator.isNull(); }

private:
  friend class Navigator;
  // The navigator, held as the widget it is (see currentState).
  QPointer<QWidget> _navigator;
};

}  // namespace qorvi::navigator
