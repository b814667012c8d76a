#include "plugin_host/method_channel.h"

#include <QFuture>
#include <QPromise>
#include <QCoro/QCoroFuture>

namespace qorvi::host {

struct MethodResult::State {
  std::function<void(MethodReply)> deliver;
  bool answered = false;

  void answer(MethodReply r) {
    if (answered) {
      return;
    }
    answered = true;
    if (deliver) {
      deliver(std::move(r));
    }
  }

  ~State() {
    if (!answered) {
      answer(MethodReply::error(QStringLiteral("no_answer"), QStringLiteral("The handler dropped the call unanswered")));
    }
  }
};

MethodResult::MethodResult(BinaryMessenger::Reply reply) : _state(std::make_shared<State>()) {
  _state->deliver = [reply = std::move(reply)](MethodReply r) {
    if (!reply) {
      return;
    }
    if (r.kind == MethodReply::Kind::NotImplemented) {
      reply(std::nullopt);
    } else {
      reply(codec::encodeReply(std::move(r)));
    }
  };
}

MethodResult MethodResult::forwardingTo(std::function<void(MethodReply)> sink) {
  MethodResult result;
  result._state = std::make_shared<State>();
  result._state->deliver = std::move(sink);
  return result;
}

void MethodResult::success(json value) const { _state->answer(MethodReply::success(std::move(value))); }

void MethodResult::successPayload(QByteArray payload) const {
  _state->answer(MethodReply::successPayload(std::move(payload)));
}

void MethodResult::error(const QString& code, const QString& message, json details) const {
  _state->answer(MethodReply::error(code, message, std::move(details)));
}

void MethodResult::notImplemented() const { _state->answer(MethodReply::notImplemented()); }

void MethodResult::reply(MethodReply reply) const { _state->answer(std::move(reply)); }

MethodChannel::MethodChannel(BinaryMessenger& messenger, QString name)
    : _messenger(&messenger), _name(std::move(name)) {}

void MethodChannel::setMethodCallHandler(Handler handler) {
  if (!handler) {
    _messenger->setMessageHandler(_name, {});
    return;
  }
  _messenger->setMessageHandler(_name, [handler = std::move(handler)](QByteArray message,
                                                                     BinaryMessenger::Reply reply) {
    MethodResult result(std::move(reply));
    auto call = codec::decodeCall(std::move(message));
    if (!call) {
      result.error(QStringLiteral("invalid_call"), QStringLiteral("Undecodable method call"));
      return;
    }
    handler(*call, result);
  });
}

void MethodChannel::invokeMethod(const QString& method, json arguments,
                                 std::function<void(MethodReply)> onReply) {
  invokeMethod(method, std::move(arguments), QByteArray(), std::move(onReply));
}

void MethodChannel::invokeMethod(const QString& method, json arguments, QByteArray payload,
                                 std::function<void(MethodReply)> onReply) {
  _messenger->send(_name, codec::encodeCall(MethodCall{method, std::move(arguments), std::move(payload)}),
                   [onReply = std::move(onReply)](std::optional<QByteArray> bytes) {
                     if (onReply) {
                       onReply(codec::decodeReply(std::move(bytes)));
                     }
                   });
}

QCoro::Task<MethodReply> MethodChannel::invoke(QString method, json arguments) {
  return invoke(std::move(method), std::move(arguments), QByteArray());
}

QCoro::Task<MethodReply> MethodChannel::invoke(QString method, json arguments, QByteArray payload) {
  auto promise = std::make_shared<QPromise<MethodReply>>();
  QFuture<MethodReply> future = promise->future();
  promise->start();
  invokeMethod(method, std::move(arguments), std::move(payload), [promise](MethodReply reply) {
    promise->addResult(std::move(reply));
    promise->finish();
  });
  co_return co_await future;
}

}  // namespace qorvi::host
