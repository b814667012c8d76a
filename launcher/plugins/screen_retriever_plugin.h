// The screens on the channel "screen_retriever", in logical pixels:
//   "getPrimaryDisplay" → a display;
//   "getAllDisplays" → {"displays": [display, ...]};
//   "getCursorScreenPoint" → {x, y}.
// A display is {id, name, size: {width, height}, position: {x, y},
// visiblePosition: {x, y}, visibleSize: {width, height}, scaleFactor}; the
// visible part is what panels and docks leave free.
#pragma once

#include "plugin_host/method_codec.h"

class QScreen;

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class ScreenRetrieverPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;

  [[nodiscard]] static host::json displayJson(const QScreen* screen);
};

}  // namespace qorvi::launcher
