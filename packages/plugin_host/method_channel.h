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
  // A result whose answer goes to `sink` as it is, not encoded: for an
  // adapter that stands between a handler and the caller.
  [[nodiscard]] static MethodResult forwardingTo(std::function<void(MethodReply)> sink);

  void success(json value = nullptr) const;
  // A success whose answer is `payload`, attached as it is (see method_codec.h).
  void successPayload(QByteArray payload) const;
  void error(const QString& code, const QString& message, json details = nullptr) const;
  void notImplemented() const;
  void reply(MethodReply reply) const;

private:
  struct State;
  MethodResult() = default;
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
  // The same with `payload` attached to the call, passed on as it is.
  void invokeMethod(const QString& method, json arguments, QByteArray payload,
                    std::function<void(MethodReply)> onReply);
  [[nodiscard]] QCoro::Task<MethodReply> invoke(QString method, json arguments = nullptr);
  [[nodiscard]] QCoro::Task<MethodReply> invoke(QString method, json arguments, QByteArray payload);

private:
  BinaryMessenger* _messenger;
  QString _name;
};

}  // namespace qorvi::host
