#include "webview/webview_proxy.h"

#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

namespace qorvi::webview {

namespace {

host::BinaryMessenger*& messengerSlot() {
  static host::BinaryMessenger* messenger = nullptr;
  return messenger;
}

void sendSetProxy(host::json arguments) {
  host::BinaryMessenger* messenger = messengerSlot() ? messengerSlot() : host::defaultMessenger();
  if (messenger == nullptr) {
    return;
  }
  host::MethodChannel channel(*messenger, QString::fromLatin1(kChannelName));
  channel.invokeMethod(QStringLiteral("setProxy"), std::move(arguments), [](const host::MethodReply&) {});
}

}  // namespace

void setWebViewProxy(const host::json& settings) {
  host::json arguments = host::json::object();
  arguments["enable"] = true;
  if (settings.is_object()) {
    for (auto it = settings.begin(); it != settings.end(); ++it) {
      arguments[it.key()] = it.value();
    }
  }
  sendSetProxy(std::move(arguments));
}

void clearWebViewProxy() {
  host::json arguments = host::json::object();
  arguments["enable"] = false;
  sendSetProxy(std::move(arguments));
}

void setChannelMessenger(host::BinaryMessenger* messenger) { messengerSlot() = messenger; }

}  // namespace qorvi::webview
