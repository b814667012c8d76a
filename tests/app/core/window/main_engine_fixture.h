// The main window's engine inside the test process: the launcher's engine
// view with the real multi-window plug-in (its hub starts real sub-window
// processes), App's messenger over it, and the main window's window runtime.
#pragma once

#include "app/core/window/window_manager.h"
#include "launcher/engine_view.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

namespace qorvi::window::wtest {

class MainEngine final {
public:
  // One per test process: the window runtime of an engine is set up once.
  // `subWindowProgram` (when given) is what the hub starts sub-windows as.
  static MainEngine& instance(const QString& subWindowProgram = {}) {
    static MainEngine* engine = new MainEngine(subWindowProgram);  // lives as long as the process
    return *engine;
  }

  [[nodiscard]] WindowManager& manager() const { return WindowManager::instance(); }

private:
  explicit MainEngine(const QString& subWindowProgram) {
    if (!subWindowProgram.isEmpty()) {
      launcher::MultiWindowPlugin::setSubWindowProgram(subWindowProgram);
    }
    launcher::MultiWindowPlugin::registerWithRegistrar(
        _view.registry().registrarForPlugin(QStringLiteral("MultiWindowPlugin")));
    host::setDefaultMessenger(&_messenger);
    setupMainWindow();
  }

  launcher::EngineView _view;
  host::EngineMessenger _messenger{_view.messenger().abi()};
};

// Runs a task to its end on a nested event loop; its failure is rethrown
// here (QCoro::waitFor would wait for ever on a failing task).
template <class T>
T await(QCoro::Task<T> task) {
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
  bool done = false;
  QEventLoop loop;
  auto run = [&]() -> QCoro::Task<void> {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        value.emplace(true);
      } else {
        T result = co_await std::move(task);
        value.emplace(std::move(result));
      }
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
    loop.quit();
  };
  QCoro::Task<void> running = run();
  if (!done) {
    loop.exec();
  }
  if (error) {
    std::rethrow_exception(error);
  }
  if constexpr (!std::is_void_v<T>) {
    return std::move(*value);
  }
}

}  // namespace qorvi::window::wtest
