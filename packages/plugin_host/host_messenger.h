// The host's end of an engine's message channels. Plug-ins talk through
// `pluginSide()`; App talks through the C table of `abi()`. Every message gets
// exactly one reply, even when a handler forgets to answer.
#pragma once

#include "plugin_host/binary_messenger.h"
#include "plugin_host/engine_abi.h"

#include <QHash>
#include <memory>

class QWidget;

namespace qorvi::host {

class HostMessenger final {
public:
  explicit HostMessenger(QWidget* view);
  ~HostMessenger();
  HostMessenger(const HostMessenger&) = delete;
  HostMessenger& operator=(const HostMessenger&) = delete;

  [[nodiscard]] BinaryMessenger& pluginSide();
  [[nodiscard]] const QorviEngineHost* abi() const { return &_abi; }

private:
  class PluginSide;
  struct AppHandler {
    QorviMessageHandlerFn fn = nullptr;
    void* context = nullptr;
  };

  static void abiSend(void* context, const char* channel, const char* data, size_t size, QorviReplyFn reply,
                      void* replyContext);
  static void abiSetHandler(void* context, const char* channel, QorviMessageHandlerFn handler,
                            void* handlerContext);

  QorviEngineHost _abi{};
  std::unique_ptr<PluginSide> _pluginSide;
  QHash<QString, BinaryMessenger::Handler> _hostHandlers;
  QHash<QString, AppHandler> _appHandlers;
};

// Wraps a reply so that it runs exactly once; if the last copy goes unanswered
// it answers "no handler" (an empty reply).
[[nodiscard]] BinaryMessenger::Reply replyOnce(BinaryMessenger::Reply reply);

}  // namespace qorvi::host
