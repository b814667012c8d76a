#include "launcher/plugins/shared_preferences_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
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
  const QString& m = call.method;
  const json& a = call.arguments;
  static const QStringList known = {"getAll", "setBool", "setInt", "setDouble", "setString", "setStringList",
                                    "remove", "clear"};
  if (!known.contains(m)) {
    result.notImplemented();
    return;
  }
  storage::Preferences* prefs = preferences(result);
  if (prefs == nullptr) {
    return;
  }
  const QString key = args::stringOr(a, "key");
  if (m == QLatin1String("getAll")) {
    const QString prefix = args::stringOr(a, "prefix");
    json all = json::object();
    for (const QString& k : prefs->keys()) {
      if (k.startsWith(prefix)) {
        all[k.toStdString()] = storage::Preferences::toJson(prefs->get(k));
      }
    }
    result.success(all);
    return;
  }
  if (m == QLatin1String("clear")) {
    auto removed = prefs->removeByPrefix(args::stringOr(a, "prefix"));
    if (removed.ok()) {
      result.success(true);
    } else {
      result.error(QStringLiteral("preferences_error"), removed.error().toString());
    }
    return;
  }
  if (key.isEmpty()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("key is required"));
    return;
  }
  if (m == QLatin1String("remove")) {
    answer(result, prefs->remove(key));
    return;
  }
  const json* value = args::find(a, "value");
  if (value == nullptr) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("value is required"));
    return;
  }
  if (m == QLatin1String("setBool") && value->is_boolean()) {
    answer(result, prefs->setBool(key, value->get<bool>()));
  } else if (m == QLatin1String("setInt") && value->is_number_integer()) {
    answer(result, prefs->setInt(key, value->get<qint64>()));
  } else if (m == QLatin1String("setDouble") && value->is_number()) {
    answer(result, prefs->setDouble(key, value->get<double>()));
  } else if (m == QLatin1String("setString") && value->is_string()) {
    answer(result, prefs->setString(key, QString::fromStdString(value->get<std::string>())));
  } else if (m == QLatin1String("setStringList") && value->is_array()) {
    answer(result, prefs->setStringList(key, args::stringList(a, "value")));
  } else {
    result.error(QStringLiteral("bad_args"), QStringLiteral("value has the wrong type for %1").arg(m));
  }
}

}  // namespace qorvi::launcher
