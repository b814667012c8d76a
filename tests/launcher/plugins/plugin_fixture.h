// One engine as the launcher builds it: a top-level window holding the view,
// the host's messenger and plug-in registry, and App's end of the channels.
#pragma once

#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <ostream>

// Readable failure messages for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QLatin1String(", ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace qorvi::launcher::test {

using host::json;
using host::MethodReply;

class Engine {
public:
  explicit Engine(QWidget* window = nullptr)
      : window(window != nullptr ? window : new QWidget),
        view(new QWidget(this->window.get())),
        messenger(view),
        registry(messenger.pluginSide(), view),
        app(messenger.abi()) {}

  template <typename Plugin, typename... Extra>
  void add(const char* key, Extra&&... extra) {
    Plugin::registerWithRegistrar(registry.registrarForPlugin(QString::fromLatin1(key)),
                                  std::forward<Extra>(extra)...);
  }

  // A call from App, answered synchronously or not.
  MethodReply call(const QString& channel, const QString& method, json arguments = nullptr) {
    host::MethodChannel ch(app, channel);
    return QCoro::waitFor(ch.invoke(method, std::move(arguments)));
  }

  // A call whose answer comes later: the reply lands in the returned slot.
  std::shared_ptr<std::optional<MethodReply>> start(const QString& channel, const QString& method,
                                                    json arguments = nullptr) {
    auto slot = std::make_shared<std::optional<MethodReply>>();
    host::MethodChannel ch(app, channel);
    ch.invokeMethod(method, std::move(arguments), [slot](MethodReply r) { *slot = std::move(r); });
    return slot;
  }

  std::unique_ptr<QWidget> window;
  QWidget* view;
  host::HostMessenger messenger;
  host::PluginRegistry registry;
  host::EngineMessenger app;
};

}  // namespace qorvi::launcher::test
