#include "app/providers/l10n/asset_name_provider.h"

#include "app/providers/l10n/asset_name_share_text.h"

#include "app/config/settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/window_flag.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "native_bridge/device_info_api.h"
#include "statistic/click_event_message.h"

#include <QPointer>

namespace qorvi::l10n {

namespace {

Json layerJson(const dynamic_i18n::LayerMap& layer) {
  Json out = Json::object();
  // The layer's keys are unique already: appended without the object's
  // look-up, which is linear per key and made a 5,000-name share quadratic.
  auto& entries = out.get_ref<Json::object_t&>();
  using Entries = Json::object_t::Container;
  entries.reserve(layer.size());
  for (const auto& [code, entry] : layer) {
    entries.Entries::emplace_back(code.toStdString(), entry ? entry->toJson() : Json());
  }
  return out;
}

dynamic_i18n::LayerMap layerFrom(const Json& json) {
  dynamic_i18n::LayerMap out;
  if (!json.is_object()) {
    return out;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    std::optional<dynamic_i18n::MultiLanguageModel> entry;
    if (it.value().is_object()) entry = dynamic_i18n::MultiLanguageModel::fromJson(it.value());
    // A share lists the keys in the sender's map order: each goes in at the end.
    out.insert_or_assign(out.end(), QString::fromStdString(it.key()), std::move(entry));
  }
  return out;
}

// The entry's name for a country code, as MultiLanguageModel::name picks it,
// without forming the country as a text of its own.
QString nameFor(const dynamic_i18n::MultiLanguageModel& entry, QStringView country) {
  const std::optional<QString>* pick = &entry.hant;
  if (country == u"CN") pick = &entry.hans;
  else if (country == u"US") pick = &entry.us;
  return pick->value_or(QString());
}

// Nothing for a tombstone, else the entry's name for the locale's country.
template <class Index>
std::optional<std::optional<QString>> nameIn(const Index& layer, const QString& code, QStringView country) {
  if (layer.isEmpty()) return std::nullopt;
  const auto it = layer.constFind(code);
  if (it == layer.cend() || !*it.value()) {
    return std::nullopt;  // not in this layer
  }
  const dynamic_i18n::MultiLanguageModel& entry = **it.value();
  if (entry.isDeleted()) {
    return std::optional<QString>();
  }
  return std::optional<QString>(nameFor(entry, country));
}

template <class Index>
void indexLayer(const dynamic_i18n::LayerMap& layer, Index& index) {
  index.clear();
  index.reserve(qsizetype(layer.size()));
  for (const auto& [code, entry] : layer) index.insert(code, &entry);
}

}  // namespace

AssetNameProvider::AssetNameProvider(std::shared_ptr<storage::Store> store, QObject* parent)
    : state::ChangeNotifier(parent), _manager(std::make_unique<dynamic_i18n::MultiLanguageManager>(std::move(store))) {}

AssetNameProvider::~AssetNameProvider() = default;

QString AssetNameProvider::versionKey(const QString& envName, const QString& appVersion, const QString& appVersionCode) {
  return envName + u'_' + appVersion + u'.' + appVersionCode;
}

QCoro::Task<void> AssetNameProvider::initConfig() {
  QPointer<AssetNameProvider> self(this);
  if (window::inMainWindow()) {
    QCoro::Task<native_bridge::PlatformResult<native_bridge::DeviceInfo>> fetching =
        native_bridge::DeviceInfoAPI::shared().fetch();
    const auto device = co_await std::move(fetching);
    if (!self || isDisposed()) co_return;
    if (device.ok()) {
      const native_bridge::DeviceInfo& info = device.value();
      _manager->init(versionKey(config::envName(config::Settings::env()), info.appVersion, info.appVersionCode),
                     &AssetNameProvider::requestNetworkDataInfo, [] {
                       // The store's hook passes nothing: an event without name or description.
                       (void)statistic::EventMessage(QString()).report();
                     });
    } else {
      // No version key: the store stays closed this run rather than keying
      // the stored names by a wrong version.
      ErrorGuard::instance().reportMessage(QStringLiteral("AssetNameProvider"),
                                           QStringLiteral("device information unavailable, security names not fetched: ") +
                                               device.error().message);
    }
  }
  listenToManager();
}

QCoro::Task<std::optional<Json>> AssetNameProvider::requestNetworkDataInfo(std::optional<qint64> timestamp) {
  Json body = Json::object();
  if (timestamp) body["timestamp"] = *timestamp;
  try {
    core::BrokerPostOptions options;
    options.data = std::move(body);
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::BrokerRequest::post<Json>(QStringLiteral("/sys/i18nConfig"), std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (result.isFailure() || result.success().is_null()) co_return std::nullopt;
    if (!result.success().is_object()) throw std::runtime_error("payload is not an object");
    co_return result.success();
  } catch (const std::exception& e) {
    (void)statistic::EventMessage(QStringLiteral("多语言配置拉取异常"), QString::fromUtf8(e.what()), Json::object()).report();
  }
  co_return std::nullopt;
}

void AssetNameProvider::listenToManager() {
  QObject::disconnect(_managerConnection);
  _managerConnection = _manager->listen(this, [this] { onMultiLanguageChange(); });
}

void AssetNameProvider::onMultiLanguageChange() {
  _temp = _manager->tempLayerData();
  _persistence = _manager->allPersistenceLayerData();
  _hasTemp = _hasPersistence = true;
  layersChanged();
  notifyListeners();
  if (share) {
    share(sharedText());
  }
}

Json AssetNameProvider::sharedData() const {
  Json out = Json::object();
  if (_hasTemp) out["temp_layer"] = layerJson(_temp);
  if (_hasPersistence) out["persistence_layer"] = layerJson(_persistence);
  return out;
}

const std::string& AssetNameProvider::sharedText() const {
  if (!_sharedText) _sharedText = formSharedText();
  return *_sharedText;
}

std::string AssetNameProvider::formSharedText() const {
  return writeAssetNameShare(_hasTemp ? &_temp : nullptr, _hasPersistence ? &_persistence : nullptr);
}

bool AssetNameProvider::onDataSharedText(std::string_view text, QString* error) {
  std::optional<AssetNameShare> share = readAssetNameShare(text, error);
  if (!share) return false;
  if (share->temp) {
    _temp = std::move(*share->temp);
    _hasTemp = true;
  }
  if (share->persistence) {
    _persistence = std::move(*share->persistence);
    _hasPersistence = true;
  }
  layersChanged();
  return true;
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
  layersChanged();
}

void AssetNameProvider::layersChanged() {
  indexLayer(_temp, _tempIndex);
  indexLayer(_persistence, _persistenceIndex);
  _sharedText.reset();
}

std::optional<QString> AssetNameProvider::displayName(const QString& code, const QString& localeName) const {
  // Shares the text when the code is lower-case already: no allocation per cell.
  const QString lower = code.toLower();
  const qsizetype sep = localeName.lastIndexOf(u'_');
  const QStringView country = sep < 0 ? QStringView() : QStringView(localeName).mid(sep + 1);
  if (auto n = nameIn(_tempIndex, lower, country)) {
    return *n;
  }
  if (auto n = nameIn(_persistenceIndex, lower, country)) {
    return *n;
  }
  return _manager->getPreLoadFileLayerName(code, localeName);
}

void AssetNameProvider::clearTempGreyConfig() {
  _temp.clear();
  _hasTemp = true;
  layersChanged();
  if (callMainWindow) {
    callMainWindow(kCleanGrayMethod, Json::object());
  }
  notifyListeners();
  if (share) {
    share(sharedText());
  }
}

void AssetNameProvider::clearTempGreyConfigInManager() { _manager->clearTempLayerData(); }

void AssetNameProvider::disposeProvider() {
  QObject::disconnect(_managerConnection);
  dispose();
}

}  // namespace qorvi::l10n
