// The engine's messenger to its native plug-ins, for house libraries whose
// platform side talks over a named channel. App sets it once at entry.
#pragma once

#include "plugin_host/binary_messenger.h"

namespace qorvi::host {

void setDefaultMessenger(BinaryMessenger* messenger);
// Null until App's entry has set it.
[[nodiscard]] BinaryMessenger* defaultMessenger();

}  // namespace qorvi::host
