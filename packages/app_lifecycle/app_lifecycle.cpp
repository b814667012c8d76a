#include "app_lifecycle/app_lifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <vector>

namespace qorvi::app_lifecycle {

QString textForm(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::resumed:
      return QStringLiteral("AppLifecycleState.resumed");
    case AppLifecycleState::inactive:
      return QStringLiteral("AppLifecycleState.inactive");
    case AppLifecycleState::hidden:
      return QStringLiteral("AppLifecycleState.hidden");
    case AppLifecycleState::paused:
      return QStringLiteral("AppLifecycleState.paused");
    case AppLifecycleState::detached:
      return QStringLiteral("AppLifecycleState.detached");
  }
  return {};
}

AppLifecycleState fromApplicationState(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
      return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
      return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
      return AppLifecycleState::paused;
  }
  return AppLifecycleState::inactive;
}

AppLifecycle& AppLifecycle::shared() {
  static AppLifecycle* instance = new AppLifecycle();  // lives as long as the engine
  return *instance;
}

AppLifecycle::AppLifecycle() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    _state = fromApplicationState(QGuiApplication::applicationState());
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { setState(fromApplicationState(s)); });
  }
  if (auto* app = QCoreApplication::instance()) {
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { setState(AppLifecycleState::detached); });
  }
}

int AppLifecycle::addObserver(Observer observer) {
  const int handle = _next++;
  _observers.emplace(handle, std::move(observer));
  return handle;
}

void AppLifecycle::removeObserver(int handle) { _observers.erase(handle); }

void AppLifecycle::setState(AppLifecycleState state) {
  _state = state;
  std::vector<int> handles;
  handles.reserve(_observers.size());
  for (const auto& [handle, observer] : _observers) handles.push_back(handle);
  for (int handle : handles) {
    auto it = _observers.find(handle);
    if (it == _observers.end()) {
      continue;  // removed by an earlier observer
    }
    Observer copy = it->second;  // the observer may remove itself
    copy(state);
  }
}

}  // namespace qorvi::app_lifecycle
