// The hot-key methods of the group "common", answered by every window so the
// settings window can carry a change the main window accepted to all others:
//   "register_hotkey" {hot key}  registers it; the registration result's map;
//   "register_default" id        the id's default (or the id without a key);
//   "reset_hotkeys"              every binding released, the defaults again; true.
// A hot key whose key-code name this build does not know fails the call.
#pragma once

namespace qorvi::core {

class HotKeyConfig;

// At every window's start-up.
void registerHotKeyWindowMethods();
// Against another configuration (tests).
void registerHotKeyWindowMethods(HotKeyConfig& config);

}  // namespace qorvi::core
