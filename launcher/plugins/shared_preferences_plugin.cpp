#include "launcher/plugins/shared_preferences_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"
#include "storage/preferences.h"

#include <QDir>
#include <QStandardPaths>

namespace qorvi::launcher {

namespace {
using host::json;

void answer(const host::MethodResult& result, const storage::Status& status) {
  if (status.ok()) {
    result.success(true);
  } else {
    result.error(QStringLiteral("preferences_error"), status.error().toString());
  }
}
}  // namespace

void SharedPreferencesPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  registerWithRegistrar(registrar, defaultPath());
}

void SharedPreferencesPlugin::registerWithRegistrar(host::PluginRegistrar* registrar, const QString& path) {
  bindChannel(registrar, QStringLiteral("shared_preferences"), std::make_shared<SharedPreferencesPlugin>(path));
}

QString SharedPreferencesPlugin::defaultPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("preferences.db"));
}

SharedPreferencesPlugin::SharedPreferencesPlugin(QString path) : _path(std::move(path)) {}

storage::Preferences* SharedPreferencesPlugin::preferences(const host::MethodResult& result) {
  if (!_preferences) {
    auto opened = storage::Preferences::open(_path);
    if (!opened.ok()) {
      result.error(QStringLiteral("preferences_error"), opened.error().toString());
      return nullptr;
    }
    _preferences = *opened;
  }
  return _preferences.get();
}

void SharedPreferencesPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  using Self = SharedPreferencesPlugin;
  using storage::Preferences;
  static const host::MethodTable<Self> methods{
      {"getAll", &Self::getAll},
      {"clear", &Self::clear},
      {"remove", &Self::remove},
      {"setBool",
       [](Self& p, const json& a, const host::MethodResult& r) {
         p.set(a, r, "setBool", [](const json& v) { return v.is_boolean(); },
               [](Preferences& prefs, const QString& key, const json& v) { return prefs.setBool(key, v.get<bool>()); });
       }},
      {"setInt",
       [](Self& p, const json& a, const host::MethodResult& r) {
         p.set(a, r, "setInt", [](const json& v) { return v.is_number_integer(); },
               [](Preferences& prefs, const QString& key, const json& v) { return prefs.setInt(key, v.get<qint64>()); });
       }},
      {"setDouble",
       [](Self& p, const json& a, const host::MethodResult& r) {
         p.set(a, r, "setDouble", [](const json& v) { return v.is_number(); },
               [](Preferences& prefs, const QString& key, const json& v) { return prefs.setDouble(key, v.get<double>()); });
       }},
      {"setString",
       [](Self& p, const json& a, const host::MethodResult& r) {
         p.set(a, r, "setString", [](const json& v) { return v.is_string(); },
               [](Preferences& prefs, const QString& key, const json& v) {
                 return prefs.setString(key, QString::fromStdString(v.get<std::string>()));
               });
       }},
      {"setStringList",
       [](Self& p, const json& a, const host::MethodResult& r) {
         p.set(a, r, "setStringList", [](const json& v) { return v.is_array(); },
               [a](Preferences& prefs, const QString& key, const json&) {
                 return prefs.setStringList(key, args::stringList(a, "value"));
               });
       }},
  };
  methods.dispatch(*this, call, result);
}

void SharedPreferencesPlugin::getAll(const json& a, const host::MethodResult& result) {
  storage::Preferences* prefs = preferences(result);
  if (prefs == nullptr) {
    return;
  }
  const QString prefix = args::stringOr(a, "prefix");
  json all = json::object();
  for (const QString& k : prefs->keys()) {
    if (k.startsWith(prefix)) {
      all[k.toStdString()] = storage::Preferences::toJson(prefs->get(k));
    }
  }
  result.success(all);
}

void SharedPreferencesPlugin::clear(const json& a, const host::MethodResult& result) {
  storage::Preferences* prefs = preferences(result);
  if (prefs == nullptr) {
    return;
  }
  auto removed = prefs->removeByPrefix(args::stringOr(a, "prefix"));
  if (removed.ok()) {
    result.success(true);
  } else {
    result.error(QStringLiteral("preferences_error"), removed.error().toString());
  }
}

void SharedPreferencesPlugin::remove(const json& a, const host::MethodResult& result) {
  storage::Preferences* prefs = preferences(result);
  if (prefs == nullptr) {
    return;
  }
  const QString key = args::stringOr(a, "key");
  if (key.isEmpty()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("key is required"));
    return;
  }
  answer(result, prefs->remove(key));
}

void SharedPreferencesPlugin::set(const json& a, const host::MethodResult& result, const char* method,
                                  bool (*accepts)(const json& value), const Store& store) {
  storage::Preferences* prefs = preferences(result);
  if (prefs == nullptr) {
    return;
  }
  const QString key = args::stringOr(a, "key");
  if (key.isEmpty()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("key is required"));
    return;
  }
  const json* value = args::find(a, "value");
  if (value == nullptr) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("value is required"));
    return;
  }
  if (!accepts(*value)) {
    result.error(QStringLiteral("bad_args"),
                 QStringLiteral("value has the wrong type for %1").arg(QLatin1String(method)));
    return;
  }
  answer(result, store(*prefs, key, *value));
}

}  // namespace qorvi::launcher
