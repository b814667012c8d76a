// What a failed platform query answers: the channel's error (a handler's
// error, no implementation in this engine, or an answer of the wrong shape).
#pragma once

#include "expected/expected.h"
#include "plugin_host/channel_result.h"

namespace qorvi::native_bridge {

using PlatformError = host::ChannelError;

template <class T>
using PlatformResult = Expected<T, PlatformError>;

}  // namespace qorvi::native_bridge
