// What the scripted sub-window libraries of the tests share: a window kind
// with a fixed title and method groups, and the App entry that attaches the
// engine host, registers the kinds and runs the application; a click sent
// straight to a widget of the window.
#pragma once

#include "app/core/engine_host.h"
#include "app/core/window/window_manager.h"
#include "app/root/startup/main.h"
#include "plugin_host/engine_abi.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

namespace qorvi::test {

class ProbeWindowInfo final : public window::WindowInfo {
public:
  ProbeWindowInfo(QString type, QString title, std::function<window::MethodGroupTable()> groups)
      : _type(std::move(type)), _title(std::move(title)), _groups(std::move(groups)) {}
  [[nodiscard]] QString type() const override { return _type; }
  [[nodiscard]] QString title(const QWidget*) const override { return _title; }
  [[nodiscard]] window::MethodGroupTable methodGroups() override { return _groups(); }

private:
  QString _type;
  QString _title;
  std::function<window::MethodGroupTable()> _groups;
};

inline int runProbeApp(const QorviEngineHost* host, int argc, const char* const* argv,
                       const std::function<void()>& registerKinds) {
  core::EngineHost::attach(host);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromUtf8(argv[i]);
  }
  registerKinds();
  qorvi::main(arguments);
  return 0;
}

// A left click at `at` (in `target`'s coordinates), delivered straight to it.
inline void sendClick(QWidget* target, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace qorvi::test
