#include "keylamp/keylamp.h"

#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

#include <stdexcept>

namespace qorvi::keylamp {

namespace {
std::unique_ptr<KeylampPlatform>& slot() {
  static std::unique_ptr<KeylampPlatform> platform;
  return platform;
}
}  // namespace

KeylampPlatform& KeylampPlatform::instance() {
  if (!slot()) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) {
      throw std::logic_error("keylamp used before the engine's messenger exists");
    }
    slot() = std::make_unique<MethodChannelKeylamp>(*messenger);
  }
  return *slot();
}

void KeylampPlatform::setInstance(std::unique_ptr<KeylampPlatform> platform) { slot() = std::move(platform); }

MethodChannelKeylamp::MethodChannelKeylamp(host::BinaryMessenger& messenger)
    : _channel(std::make_unique<host::MethodChannel>(messenger, QStringLiteral("keylamp"))) {}

MethodChannelKeylamp::~MethodChannelKeylamp() = default;

QCoro::Task<CapsLockResult> MethodChannelKeylamp::getCapsLockStatus() {
  const QString method = QStringLiteral("getCapsLockStatus");
  const host::MethodReply reply = co_await _channel->invoke(method);
  CapsLockResult result;
  result.error = host::channelErrorOf(reply, _channel->name(), method);
  if (result.ok()) {
    result.value = reply.value.is_boolean() ? std::optional<bool>(reply.value.get<bool>()) : std::nullopt;
  }
  co_return result;
}

}  // namespace qorvi::keylamp
