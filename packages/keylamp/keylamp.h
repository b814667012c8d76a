// Asks the window's engine whether Caps Lock is on, so that password fields
// can warn. Every engine has the native plug-in registered.
#pragma once

#include "plugin_host/channel_result.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::host {
class BinaryMessenger;
class MethodChannel;
}  // namespace qorvi::host

namespace qorvi::keylamp {

using CapsLockResult = host::ChannelResult<std::optional<bool>>;

// The platform interface of the library, one process-wide instance.
class KeylampPlatform {
public:
  virtual ~KeylampPlatform() = default;
  [[nodiscard]] virtual QCoro::Task<CapsLockResult> getCapsLockStatus() = 0;

  // A MethodChannelKeylamp on the engine's default messenger, made at first use.
  [[nodiscard]] static KeylampPlatform& instance();
  // Replaces the instance (tests and other engines' wiring).
  static void setInstance(std::unique_ptr<KeylampPlatform> platform);
};

// The named channel "keylamp" with the standard codec.
class MethodChannelKeylamp final : public KeylampPlatform {
public:
  explicit MethodChannelKeylamp(host::BinaryMessenger& messenger);
  ~MethodChannelKeylamp() override;

  // The native side's answer as it comes: none when it answers nothing; the
  // channel's error when the plug-in is missing or does not implement it.
  [[nodiscard]] QCoro::Task<CapsLockResult> getCapsLockStatus() override;

private:
  std::unique_ptr<host::MethodChannel> _channel;
};

// The client; holds nothing and may be made wherever it is needed.
class Keylamp final {
public:
  [[nodiscard]] QCoro::Task<CapsLockResult> getCapsLockStatus() const {
    return KeylampPlatform::instance().getCapsLockStatus();
  }
};

}  // namespace qorvi::keylamp
