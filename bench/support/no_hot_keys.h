// A hot-key platform that accepts every registration and never fires: for
// benchmarks of screens that hold hot keys, without the desktop's.
#pragma once

#include "hot_keys/hot_keys_platform.h"

namespace qorvi::bench {

class NoHotKeys final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override { co_return ok(); }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override { co_return ok(); }

private:
  static hot_keys::HotKeysChannelResult ok() {
    hot_keys::HotKeysChannelResult r;
    r.value = true;
    return r;
  }
};

}  // namespace qorvi::bench
