#include "plugin_host/engine_messenger.h"

#include "plugin_host/host_messenger.h"

namespace qorvi::host {

EngineMessenger::EngineMessenger(const QorviEngineHost* host) : _host(host) {}

EngineMessenger::~EngineMessenger() {
  for (auto it = _handlers.cbegin(); it != _handlers.cend(); ++it) {
    _host->setHandler(_host->context, it.key().toUtf8().constData(), nullptr, nullptr);
  }
}

void EngineMessenger::send(const QString& channel, const QByteArray& message, Reply reply) {
  auto* boxed = new Reply(replyOnce(std::move(reply)));
  _host->send(_host->context, channel.toUtf8().constData(), message.constData(), static_cast<size_t>(message.size()),
              [](void* ctx, const char* data, size_t size) {
                std::unique_ptr<Reply> r(static_cast<Reply*>(ctx));
                if (data == nullptr) {
                  (*r)(std::nullopt);
                } else {
                  (*r)(QByteArray(data, static_cast<qsizetype>(size)));
                }
              },
              boxed);
}

void EngineMessenger::setMessageHandler(const QString& channel, Handler handler) {
  const QByteArray name = channel.toUtf8();
  if (!handler) {
    _handlers.remove(channel);
    _host->setHandler(_host->context, name.constData(), nullptr, nullptr);
    return;
  }
  auto boxed = std::make_shared<Handler>(std::move(handler));
  _host->setHandler(_host->context, name.constData(), &EngineMessenger::dispatch, boxed.get());
  _handlers.insert(channel, std::move(boxed));
}

void EngineMessenger::dispatch(void* handlerContext, const char* data, size_t size, QorviReplyFn reply,
                               void* replyContext) {
  Handler handler = *static_cast<Handler*>(handlerContext);
  Reply once = replyOnce([reply, replyContext](std::optional<QByteArray> bytes) {
    if (bytes) {
      reply(replyContext, bytes->constData(), static_cast<size_t>(bytes->size()));
    } else {
      reply(replyContext, nullptr, 0);
    }
  });
  handler(QByteArray(data, static_cast<qsizetype>(size)), std::move(once));
}

}  // namespace qorvi::host
