// The application's lifecycle as observers see it: the window system's
// application states mapped to resumed, inactive, hidden and paused, and the
// end of the event loop to detached. Tests drive it with setState.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace qorvi::app_lifecycle {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

[[nodiscard]] QString textForm(AppLifecycleState state);
// Active → resumed, Inactive → inactive, Hidden → hidden, Suspended → paused.
[[nodiscard]] AppLifecycleState fromApplicationState(Qt::ApplicationState state);

class AppLifecycle final : public QObject {
  Q_OBJECT

public:
  using Observer = std::function<void(AppLifecycleState)>;

  // The engine's adapter; follows the QGuiApplication when there is one.
  [[nodiscard]] static AppLifecycle& shared();

  // Answers a handle for removeObserver. Observers are told in the order they
  // were added; one may remove itself (or another) while being told.
  int addObserver(Observer observer);
  void removeObserver(int handle);

  [[nodiscard]] AppLifecycleState state() const noexcept { return _state; }
  // Tells every observer, also when the state is the same as before.
  void setState(AppLifecycleState state);

private:
  AppLifecycle();
  AppLifecycleState _state = AppLifecycleState::resumed;
  std::map<int, Observer> _observers;
  int _next = 1;
};

}  // namespace qorvi::app_lifecycle
