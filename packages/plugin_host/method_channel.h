// A named channel of method calls over a BinaryMessenger, with the standard codec.
#pragma once

#include "plugin_host/binary_messenger.h"
#include "plugin_host/method_codec.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::host {

// The handler's side of one call. Answers exactly once: later answers are
// ignored, and a result dropped unanswered replies with an error so that no
// caller ever waits forever.
class MethodResult final {
public:
  explicit MethodResult(BinaryMessenger::Reply reply);
  void success(json value = nullptr) const;
  void error(const QString& code, const QString& message, json details = nullptr) const;
  void notImplemented() const;
  void reply(const MethodReply& reply) const;

private:
  struct State;
  std::shared_ptr<State> _state;
};

class MethodChannel final {
public:
  using Handler = std::function<void(const MethodCall& call, const MethodResult& result)>;

  MethodChannel(BinaryMessenger& messenger, QString name);

  [[nodiscard]] const QString& name() const { return _name; }

  // Installs the handler of calls arriving on this channel; empty removes it.
  void setMethodCallHandler(Handler handler);

  // Calls `method` on the other side; `onReply` runs exactly once.
  void invokeMethod(const QString& method, json arguments, std::function<void(MethodReply)> onReply);
  [[nodiscard]] QCoro::Task<MethodReply> invoke(QString method, json arguments = nullptr);

private:
  BinaryMessenger* _messenger;
  QString _name;
};

}  // namespace qorvi::host
