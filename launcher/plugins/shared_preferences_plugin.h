// The preferences plug-in: the engine's channel onto the shared preferences
// file every window reads and writes (one file per user, shared across the
// window processes).
#pragma once

#include "plugin_host/method_codec.h"
#include "storage/result.h"

#include <QString>
#include <functional>
#include <memory>

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::launcher {

class SharedPreferencesPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  // With the preferences in the file at `path` (tests).
  static void registerWithRegistrar(host::PluginRegistrar* registrar, const QString& path);
  // The file behind the channel: AppDataLocation/preferences.db.
  [[nodiscard]] static QString defaultPath();

  explicit SharedPreferencesPlugin(QString path);
  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

private:
  using Store = std::function<storage::Status(storage::Preferences& preferences, const QString& key,
                                              const host::json& value)>;

  void getAll(const host::json& arguments, const host::MethodResult& result);
  void clear(const host::json& arguments, const host::MethodResult& result);
  void remove(const host::json& arguments, const host::MethodResult& result);
  // A setter: the key and a value `accepts` takes are required.
  void set(const host::json& arguments, const host::MethodResult& result, const char* method,
           bool (*accepts)(const host::json& value), const Store& store);

  // Opened on first use so that a damaged file is reported to the caller.
  storage::Preferences* preferences(const host::MethodResult& result);

  QString _path;
  std::shared_ptr<storage::Preferences> _preferences;
};

}  // namespace qorvi::launcher
