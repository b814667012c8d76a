#include "app/providers/l10n/asset_name_provider.h"

namespace qorvi::l10n {

namespace {

Json layerJson(const dynamic_i18n::LayerMap& layer) {
  Json out = Json::object();
  for (const auto& [code, entry] : layer) {
    out[code.toStdString()] = entry ? entry->toJson() : Json();
  }
  return out;
}

dynamic_i18n::LayerMap layerFrom(const Json& json) {
  dynamic_i18n::LayerMap out;
  if (!json.is_object()) {
    return out;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const QString code = QString::fromStdString(it.key());
    if (it.value().is_object()) {
      out[code] = dynamic_i18n::MultiLanguageModel::fromJson(it.value());
    } else {
      out[code] = std::nullopt;
    }
  }
  return out;
}

// Nothing for a tombstone, else the entry's name for the locale's country.
std::optional<std::optional<QString>> nameIn(const dynamic_i18n::LayerMap& layer, const QString& code,
                                             const QString& country) {
  auto it = layer.find(code);
  if (it == layer.end() || !it->second) {
    return std::nullopt;  // not in this layer
  }
  if (it->second->isDeleted()) {
    return std::optional<QString>();
  }
  return std::optional<QString>(it->second->name(country));
}

}  // namespace

AssetNameProvider::AssetNameProvider(std::shared_ptr<storage::Store> store, QObject* parent)
    : state::ChangeNotifier(parent), _manager(std::make_unique<dynamic_i18n::MultiLanguageManager>(std::move(store))) {}

AssetNameProvider::~AssetNameProvider() = default;

void AssetNameProvider::listenToManager() {
  QObject::disconnect(_managerConnection);
  _managerConnection = _manager->listen(this, [this] { onMultiLanguageChange(); });
}

void AssetNameProvider::onMultiLanguageChange() {
  _temp = _manager->tempLayerData();
  _persistence = _manager->allPersistenceLayerData();
  _hasTemp = _hasPersistence = true;
  notifyListeners();
  if (share) {
    share(sharedData());
  }
}

Json AssetNameProvider::sharedData() const {
  Json out = Json::object();
  if (_hasTemp) out["temp_layer"] = layerJson(_temp);
  if (_hasPersistence) out["persistence_layer"] = layerJson(_persistence);
  return out;
}

void AssetNameProvider::onDataShared(const Json& data) {
  if (!data.is_object()) {
    return;
  }
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (it.key() == "temp_layer") {
      _temp = layerFrom(it.value());
      _hasTemp = true;
    } else if (it.key() == "persistence_layer") {
      _persistence = layerFrom(it.value());
      _hasPersistence = true;
    }
  }
}

std::optional<QString> AssetNameProvider::displayName(const QString& code, const QString& localeName) const {
  const QString lower = code.toLower();
  const qsizetype sep = localeName.lastIndexOf(u'_');
  const QString country = sep < 0 ? QString() : localeName.mid(sep + 1);
  if (auto n = nameIn(_temp, lower, country)) {
    return *n;
  }
  if (auto n = nameIn(_persistence, lower, country)) {
    return *n;
  }
  return _manager->getPreLoadFileLayerName(code, localeName);
}

void AssetNameProvider::clearTempGreyConfig() {
  _temp.clear();
  _hasTemp = true;
  if (callMainWindow) {
    callMainWindow(kCleanGrayMethod, Json::object());
  }
  notifyListeners();
  if (share) {
    share(sharedData());
  }
}

void AssetNameProvider::clearTempGreyConfigInManager() { _manager->clearTempLayerData(); }

void AssetNameProvider::disposeProvider() {
  QObject::disconnect(_managerConnection);
  dispose();
}

}  // namespace qorvi::l10n
