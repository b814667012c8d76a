// The native side of system-wide hot keys, reached over the method channel
// "hot_keys": register and unregister a binding, and hear its presses.
//
//   to native   "register"   a system binding's JSON  -> boolean
//   to native   "unregister" {"id": text}             -> boolean
//   from native "onKeyDown"  {"id": text}             -> nothing
#pragma once

#include "hot_keys/hot_key.h"
#include "plugin_host/channel_result.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::host {
class BinaryMessenger;
class MethodChannel;
}  // namespace qorvi::host

namespace qorvi::hot_keys {

using HotKeysChannelResult = host::ChannelResult<bool>;

class HotKeysPlatform {
public:
  using KeyDownCallback = std::function<void(const QString& id)>;

  virtual ~HotKeysPlatform() = default;

  // The native side's answer (false when it answers anything but true), or
  // the channel's error: the plug-in missing, or refusing the combination.
  [[nodiscard]] virtual QCoro::Task<HotKeysChannelResult> register_(HotKey hotKey) = 0;
  [[nodiscard]] virtual QCoro::Task<HotKeysChannelResult> unregister(QString id) = 0;

  // Runs for each press of a system-wide binding.
  void setKeyDownCallback(KeyDownCallback callback) { _onKeyDown = std::move(callback); }

  // A MethodChannelHotKeys on the engine's default messenger, made at first use.
  [[nodiscard]] static HotKeysPlatform& instance();
  static void setInstance(std::unique_ptr<HotKeysPlatform> platform);

protected:
  void keyDown(const QString& id) const {
    if (_onKeyDown) {
      _onKeyDown(id);
    }
  }

private:
  KeyDownCallback _onKeyDown;
};

class MethodChannelHotKeys final : public HotKeysPlatform {
public:
  explicit MethodChannelHotKeys(host::BinaryMessenger& messenger);
  ~MethodChannelHotKeys() override;

  [[nodiscard]] QCoro::Task<HotKeysChannelResult> register_(HotKey hotKey) override;
  [[nodiscard]] QCoro::Task<HotKeysChannelResult> unregister(QString id) override;

private:
  [[nodiscard]] QCoro::Task<HotKeysChannelResult> call(QString method, Json arguments);
  std::shared_ptr<host::MethodChannel> _channel;
  std::shared_ptr<bool> _alive;
};

}  // namespace qorvi::hot_keys
