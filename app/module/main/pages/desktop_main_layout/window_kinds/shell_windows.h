// The desktop shell's part of every engine's start-up: its window kinds
// ("settings", "HotKeyDescription", "capitalFlow", the native record
// pages "rolloverRecord" and "myStatement"), the settings pages it owns (general,
// hot keys), the main window's groups "setting" (its settings window),
// "rolloverRecord" and "myStatement" (the record pages), and the main group's "change_tab" (registered everywhere, answered
// only where the main window runs).
#pragma once

namespace qorvi::module::main {

// Every engine, before its window is set up.
void registerShellWindows();

}  // namespace qorvi::module::main
