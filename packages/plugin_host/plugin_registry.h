// One engine's plug-in registry: a registrar per key (the plug-in's class
// name), each giving its plug-in the engine's messenger and view. Plug-in
// objects handed to `keepAlive` live as long as the engine.
#pragma once

#include "plugin_host/binary_messenger.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::host {

class PluginRegistrar final {
public:
  PluginRegistrar(QString key, BinaryMessenger& messenger, QWidget* view);
  [[nodiscard]] const QString& key() const { return _key; }
  [[nodiscard]] BinaryMessenger& messenger() const { return *_messenger; }
  [[nodiscard]] QWidget* view() const { return _view; }
  void keepAlive(std::shared_ptr<void> plugin);

private:
  QString _key;
  BinaryMessenger* _messenger;
  QWidget* _view;
  std::vector<std::shared_ptr<void>> _plugins;
};

class PluginRegistry final {
public:
  PluginRegistry(BinaryMessenger& messenger, QWidget* view);
  ~PluginRegistry();
  PluginRegistry(const PluginRegistry&) = delete;
  PluginRegistry& operator=(const PluginRegistry&) = delete;

  // The registrar for `key`, made on first request; keys keep their first order.
  PluginRegistrar* registrarForPlugin(const QString& key);
  [[nodiscard]] bool hasPlugin(const QString& key) const;
  [[nodiscard]] QStringList registeredKeys() const;
  [[nodiscard]] BinaryMessenger& messenger() const { return *_messenger; }
  [[nodiscard]] QWidget* view() const { return _view; }

private:
  BinaryMessenger* _messenger;
  QWidget* _view;
  std::vector<std::unique_ptr<PluginRegistrar>> _registrars;
};

}  // namespace qorvi::host
