// The receiving end of window methods: a named group answers calls from other
// windows (and from its own window). Groups keep no state between calls.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace qorvi::window {

class WMethodGroup {
public:
  virtual ~WMethodGroup();

  // The answer to method `name` sent by window `fromWindowId` (the id the
  // channel stamped, never one claimed in `data`); null for a name the group
  // does not know. A failure goes back to the caller as its call's failure.
  [[nodiscard]] virtual QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) = 0;

  // The windows other than this one: in the main window the ready
  // sub-windows; in a sub-window 0 and every other live sub-window.
  [[nodiscard]] static QCoro::Task<QList<qint64>> getOthersWindowId();
};

// Group name → group; a window's table is built anew for each incoming call.
using MethodGroupTable = std::map<QString, std::shared_ptr<WMethodGroup>>;

// A group made of one function per method name, for small groups and for
// features that add methods to a group they do not own.
class FunctionMethodGroup final : public WMethodGroup {
public:
  using Method = std::function<QCoro::Task<Json>(qint64 fromWindowId, Json data)>;

  FunctionMethodGroup() = default;
  explicit FunctionMethodGroup(std::map<QString, Method> methods) : _methods(std::move(methods)) {}

  void add(const QString& name, Method method) { _methods[name] = std::move(method); }
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

private:
  std::map<QString, Method> _methods;
};

}  // namespace qorvi::window
