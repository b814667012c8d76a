#include "plugin_host/plugin_registry.h"

namespace qorvi::host {

PluginRegistrar::PluginRegistrar(QString key, BinaryMessenger& messenger, QWidget* view)
    : _key(std::move(key)), _messenger(&messenger), _view(view) {}

void PluginRegistrar::keepAlive(std::shared_ptr<void> plugin) { _plugins.push_back(std::move(plugin)); }

PluginRegistry::PluginRegistry(BinaryMessenger& messenger, QWidget* view) : _messenger(&messenger), _view(view) {}

PluginRegistry::~PluginRegistry() {
  // Plug-ins go in the reverse order of their registration.
  while (!_registrars.empty()) {
    _registrars.pop_back();
  }
}

PluginRegistrar* PluginRegistry::registrarForPlugin(const QString& key) {
  for (const auto& r : _registrars) {
    if (r->key() == key) {
      return r.get();
    }
  }
  _registrars.push_back(std::make_unique<PluginRegistrar>(key, *_messenger, _view));
  return _registrars.back().get();
}

bool PluginRegistry::hasPlugin(const QString& key) const {
  for (const auto& r : _registrars) {
    if (r->key() == key) {
      return true;
    }
  }
  return false;
}

QStringList PluginRegistry::registeredKeys() const {
  QStringList keys;
  for (const auto& r : _registrars) {
    keys << r->key();
  }
  return keys;
}

}  // namespace qorvi::host
