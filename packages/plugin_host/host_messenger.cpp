#include "plugin_host/host_messenger.h"

#include "plugin_host/uncaught_hook.h"

namespace qorvi::host {

namespace {
struct OnceState {
  BinaryMessenger::Reply reply;
  bool done = false;
  ~OnceState() {
    if (!done && reply) {
      reply(std::nullopt);
    }
  }
};
}  // namespace

BinaryMessenger::Reply replyOnce(BinaryMessenger::Reply reply) {
  auto state = std::make_shared<OnceState>();
  state->reply = std::move(reply);
  return [state](std::optional<QByteArray> bytes) {
    if (state->done) {
      return;
    }
    state->done = true;
    if (state->reply) {
      state->reply(std::move(bytes));
    }
  };
}

class HostMessenger::PluginSide final : public BinaryMessenger {
public:
  explicit PluginSide(HostMessenger& owner) : _owner(owner) {}

  void send(const QString& channel, const QByteArray& message, Reply reply) override {
    Reply once = replyOnce(std::move(reply));
    auto it = _owner._appHandlers.constFind(channel);
    if (it == _owner._appHandlers.constEnd() || !it->fn) {
      once(std::nullopt);
      return;
    }
    auto* boxed = new Reply(std::move(once));
    it->fn(it->context, message.constData(), static_cast<size_t>(message.size()),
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

  void setMessageHandler(const QString& channel, Handler handler) override {
    if (handler) {
      _owner._hostHandlers.insert(channel, std::move(handler));
    } else {
      _owner._hostHandlers.remove(channel);
    }
  }

private:
  HostMessenger& _owner;
};

HostMessenger::HostMessenger(QWidget* view) : _pluginSide(std::make_unique<PluginSide>(*this)) {
  _abi.abiVersion = QORVI_ENGINE_ABI_VERSION;
  _abi.context = this;
  _abi.send = &HostMessenger::abiSend;
  _abi.setHandler = &HostMessenger::abiSetHandler;
  _abi.view = view;
  _abi.setUncaughtHandler = [](void*, void (*handler)(void*, void*), void* handlerContext) {
    setUncaughtHandler(handler, handlerContext);
  };
}

HostMessenger::~HostMessenger() = default;

BinaryMessenger& HostMessenger::pluginSide() { return *_pluginSide; }

void HostMessenger::abiSend(void* context, const char* channel, const char* data, size_t size, QorviReplyFn reply,
                            void* replyContext) {
  auto* self = static_cast<HostMessenger*>(context);
  BinaryMessenger::Reply once = replyOnce([reply, replyContext](std::optional<QByteArray> bytes) {
    if (reply == nullptr) {
      return;
    }
    if (bytes) {
      reply(replyContext, bytes->constData(), static_cast<size_t>(bytes->size()));
    } else {
      reply(replyContext, nullptr, 0);
    }
  });
  auto it = self->_hostHandlers.constFind(QString::fromUtf8(channel));
  if (it == self->_hostHandlers.constEnd()) {
    once(std::nullopt);
    return;
  }
  // Copy the handler: it may replace itself while running.
  BinaryMessenger::Handler handler = *it;
  handler(QByteArray(data, static_cast<qsizetype>(size)), std::move(once));
}

void HostMessenger::abiSetHandler(void* context, const char* channel, QorviMessageHandlerFn handler,
                                  void* handlerContext) {
  auto* self = static_cast<HostMessenger*>(context);
  const QString name = QString::fromUtf8(channel);
  if (handler == nullptr) {
    self->_appHandlers.remove(name);
  } else {
    self->_appHandlers.insert(name, AppHandler{handler, handlerContext});
  }
}

}  // namespace qorvi::host
