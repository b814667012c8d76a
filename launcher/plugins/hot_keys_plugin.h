// The system-wide hot-key plug-in's engine side: the channel "hot_keys".
#pragma once

namespace qorvi::host {
class PluginRegistrar;
}

namespace qorvi::launcher {

class HotKeysPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
};

}  // namespace qorvi::launcher
