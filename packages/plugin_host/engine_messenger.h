// App's end of the engine's message channels, over the host's C table.
#pragma once

#include "plugin_host/binary_messenger.h"
#include "plugin_host/engine_abi.h"

#include <QHash>
#include <memory>

namespace qorvi::host {

class EngineMessenger final : public BinaryMessenger {
public:
  explicit EngineMessenger(const QorviEngineHost* host);
  ~EngineMessenger() override;

  void send(const QString& channel, const QByteArray& message, Reply reply) override;
  void setMessageHandler(const QString& channel, Handler handler) override;

private:
  static void dispatch(void* handlerContext, const char* data, size_t size, QorviReplyFn reply,
                       void* replyContext);

  const QorviEngineHost* _host;
  // Boxed so their addresses, handed to the host, stay put.
  QHash<QString, std::shared_ptr<Handler>> _handlers;
};

}  // namespace qorvi::host
