// This engine's link to its host (the launcher): the message channels to the
// native plug-ins and the view the root component lives in. One per engine.
#pragma once

#include "plugin_host/binary_messenger.h"

#include <QPointer>
#include <QWidget>
#include <memory>

struct QorviEngineHost;

namespace qorvi::core {

class EngineHost final {
public:
  // Set once by the entry point; every later `instance()` returns it.
  static EngineHost& attach(const QorviEngineHost* host);
  // The engine's host; only valid after the entry point attached it.
  [[nodiscard]] static EngineHost& instance();
  [[nodiscard]] static bool attached();

  [[nodiscard]] host::BinaryMessenger& messenger() const { return *_messenger; }
  [[nodiscard]] QWidget* view() const { return _view; }
  [[nodiscard]] const QorviEngineHost* abi() const { return _abi; }

  // Exceptions that escape an event handler of the host reach this engine's
  // error guard from now on.
  static void routeUncaughtToGuard();

  // Detaches, for tests that attach a host of their own.
  static void detach();

private:
  explicit EngineHost(const QorviEngineHost* host);

  const QorviEngineHost* _abi;
  std::unique_ptr<host::BinaryMessenger> _messenger;
  QPointer<QWidget> _view;
};

}  // namespace qorvi::core
