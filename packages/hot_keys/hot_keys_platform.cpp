#include "hot_keys/hot_keys_platform.h"

#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

#include <stdexcept>

namespace qorvi::hot_keys {

namespace {

std::unique_ptr<HotKeysPlatform>& platformSlot() {
  static std::unique_ptr<HotKeysPlatform> platform;
  return platform;
}

}  // namespace

HotKeysPlatform& HotKeysPlatform::instance() {
  if (!platformSlot()) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) {
      throw std::logic_error("hot keys used before the engine's messenger exists");
    }
    platformSlot() = std::make_unique<MethodChannelHotKeys>(*messenger);
  }
  return *platformSlot();
}

void HotKeysPlatform::setInstance(std::unique_ptr<HotKeysPlatform> platform) { platformSlot() = std::move(platform); }

MethodChannelHotKeys::MethodChannelHotKeys(host::BinaryMessenger& messenger)
    : _channel(std::make_shared<host::MethodChannel>(messenger, QStringLiteral("hot_keys"))),
      _alive(std::make_shared<bool>(true)) {
  _channel->setMethodCallHandler([this, alive = std::weak_ptr<bool>(_alive)](const host::MethodCall& call,
                                                                            const host::MethodResult& result) {
    if (alive.expired()) {
      result.success(nullptr);
      return;
    }
    if (call.method == QLatin1String("onKeyDown")) {
      const Json& args = call.arguments;
      auto id = args.is_object() ? args.find("id") : args.end();
      if (args.is_object() && id != args.end() && id->is_string()) {
        keyDown(QString::fromStdString(id->get<std::string>()));
      }
    }
    // Every call from the native side is answered with nothing.
    result.success(nullptr);
  });
}

// The handler stays installed: a newer instance on the same channel may have
// replaced it already, and this one's handler ignores calls once it is gone.
MethodChannelHotKeys::~MethodChannelHotKeys() { _alive.reset(); }

QCoro::Task<HotKeysChannelResult> MethodChannelHotKeys::register_(HotKey hotKey) {
  return call(QStringLiteral("register"), hotKey.toJson());
}

QCoro::Task<HotKeysChannelResult> MethodChannelHotKeys::unregister(QString id) {
  Json args = Json::object();
  args["id"] = id.toStdString();
  return call(QStringLiteral("unregister"), std::move(args));
}

QCoro::Task<HotKeysChannelResult> MethodChannelHotKeys::call(QString method, Json arguments) {
  // The channel outlives this object's destruction while a call is out.
  std::shared_ptr<host::MethodChannel> channel = _channel;
  const host::MethodReply reply = co_await channel->invoke(method, std::move(arguments));
  HotKeysChannelResult result;
  result.error = host::channelErrorOf(reply, channel->name(), method);
  if (result.ok()) {
    result.value = reply.value.is_boolean() && reply.value.get<bool>();
  }
  co_return result;
}

}  // namespace qorvi::hot_keys
