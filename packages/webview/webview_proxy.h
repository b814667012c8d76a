// The browser's proxy, set over the engine's browser channel. Both calls are
// sent and not waited for: the plug-in applies them when it can, and a
// failure there is its own.
#pragma once

#include "plugin_host/method_codec.h"

namespace qorvi::host {
class BinaryMessenger;
}

namespace qorvi::webview {

inline constexpr char kChannelName[] = "webview_cef";

// "setProxy" with {"enable": true} followed by every entry of `settings`.
void setWebViewProxy(const host::json& settings);
// "setProxy" with {"enable": false}.
void clearWebViewProxy();

// The messenger the calls go over; the engine's default messenger unless set
// (tests listen on one of their own). Null sends nothing.
void setChannelMessenger(host::BinaryMessenger* messenger);

}  // namespace qorvi::webview
