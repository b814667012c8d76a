// Which native plug-ins each engine gets, in which order. The registry key of
// every plug-in is its class name.
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace qorvi::host {
class PluginRegistry;
}

namespace qorvi::launcher {

// The main window's twenty plug-ins.
void RegisterGeneratedPlugins(host::PluginRegistry& registry);

// The window-created hook: the twelve plug-ins of a new sub-window's engine,
// the embedded browser bound to that window's id.
void RegisterSubWindowPlugins(host::PluginRegistry& registry, qint64 windowId);

// The window-destroyed hook: releases the sub-window's browser binding.
void UnregisterSubWindowPlugins(qint64 windowId);

// Installs the two hooks into the multi-window plug-in (once per process).
void installSubWindowHooks();

// The class names in registration order, for both kinds of engine.
[[nodiscard]] const QStringList& mainWindowPluginKeys();
[[nodiscard]] const QStringList& subWindowPluginKeys();

}  // namespace qorvi::launcher
