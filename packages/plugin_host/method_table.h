// A channel's methods by name: one handler per method, found with one lookup
// instead of a chain of name comparisons. Handlers are members of the object
// that serves the channel, or small lambdas taking it first.
//
//   static const MethodTable<WindowManagerPlugin> table{
//       {"show", &WindowManagerPlugin::show},
//       {"setTitle", &WindowManagerPlugin::setTitle},
//   };
//   table.dispatch(*this, call, result);
#pragma once

#include "plugin_host/method_channel.h"

#include <QHash>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

namespace qorvi::host {

template <typename Owner>
class MethodTable final {
public:
  using Handler = std::function<void(Owner&, const json& arguments, const MethodResult& result)>;

  MethodTable(std::initializer_list<std::pair<const char*, Handler>> entries) {
    _handlers.reserve(qsizetype(entries.size()));
    for (const auto& [name, handler] : entries) {
      _handlers.insert(QString::fromLatin1(name), handler);
    }
  }

  [[nodiscard]] bool contains(const QString& method) const { return _handlers.contains(method); }

  // Runs the handler of the call's method; a method the table does not know
  // is answered "not implemented".
  void dispatch(Owner& owner, const MethodCall& call, const MethodResult& result) const {
    const auto it = _handlers.constFind(call.method);
    if (it == _handlers.constEnd()) {
      result.notImplemented();
      return;
    }
    (*it)(owner, call.arguments, result);
  }

private:
  QHash<QString, Handler> _handlers;
};

}  // namespace qorvi::host
