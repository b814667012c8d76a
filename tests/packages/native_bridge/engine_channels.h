// App's end of one engine's channels, with the native side played by the test.
#pragma once

#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"

#include <QWidget>

namespace qorvi::native_bridge {

struct ChannelEngine {
  QWidget view;
  host::HostMessenger host{&view};
  host::EngineMessenger app{host.abi()};
};

}  // namespace qorvi::native_bridge
