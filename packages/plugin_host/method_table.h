// A channel's methods by name: one handler per method, found with one lookup
// instead of a chain of name comparisons. Handlers are members of the object
// that serves the channel, or small lambdas taking it first. A handler takes
// the call's arguments, or the whole call when it needs more than them (an
// attached payload, say).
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
#include <type_traits>
#include <utility>

namespace qorvi::host {

template <typename Owner>
class MethodTable final {
public:
  using Handler = std::function<void(Owner&, const json& arguments, const MethodResult& result)>;
  using CallHandler = std::function<void(Owner&, const MethodCall& call, const MethodResult& result)>;

  // One method: its name and its handler, of either form.
  class Entry final {
  public:
    template <typename F>
      requires std::is_invocable_v<const F&, Owner&, const json&, const MethodResult&>
    Entry(const char* name, F handler)
        : _name(name), _handler([handler = std::move(handler)](Owner& owner, const MethodCall& call,
                                                               const MethodResult& result) {
            std::invoke(handler, owner, call.arguments, result);
          }) {}

    template <typename F>
      requires(std::is_invocable_v<const F&, Owner&, const MethodCall&, const MethodResult&> &&
               !std::is_invocable_v<const F&, Owner&, const json&, const MethodResult&>)
    Entry(const char* name, F handler) : _name(name), _handler(std::move(handler)) {}

  private:
    friend class MethodTable;
    const char* _name;
    CallHandler _handler;
  };

  MethodTable(std::initializer_list<Entry> entries) {
    _handlers.reserve(qsizetype(entries.size()));
    for (const Entry& entry : entries) {
      _handlers.insert(QString::fromLatin1(entry._name), entry._handler);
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
    (*it)(owner, call, result);
  }

private:
  QHash<QString, CallHandler> _handlers;
};

}  // namespace qorvi::host
