#include "app/providers/dynamic_config/dynamic_config_manager.h"

#include "app/core/enums/market_enums.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/dynamic_config/default_app_config.h"
#include "app/providers/trade_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "utils/enum_support.h"

#include <QCoreApplication>
#include <algorithm>
#include <QPointer>

namespace qorvi::providers {

using app_core::QORVLog;

namespace {

DynamicConfigManager::SplashConfigHandler& splashHandler() {
  static DynamicConfigManager::SplashConfigHandler handler;
  return handler;
}

template <class T>
ItemReader<T> readerOf() {
  return [](const Json& object) { return T::fromJson(object); };
}
template <class T>
ItemWriter<T> writerOf() {
  return [](const T& item) { return item.toJson(); };
}

// Splash entries are kept as the server's objects; the splash manager reads them.
ConfigInstance<Json, 1> createSplashConfig() {
  return {DynamicConfigManager::kSplashConfig, {}, [](const Json& object) { return object; },
          [](const Json& object) { return object; }};
}

template <class E>
void fillNames(QSet<QString>& set) {
  set.clear();
  for (const E value : utils::enumValues<E>()) {
    const std::string_view name = utils::enumName(value);
    set.insert(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
}

// The entry's value, or an empty list when it is absent or null.
const Json& entryOrEmpty(const Json& configs, const char* key) {
  static const Json empty = Json::array();
  const auto it = configs.find(key);
  if (it == configs.end() || it->is_null()) return empty;
  return *it;
}

}  // namespace

TabConfigInstance createTabConfig(QList<TabConfig> defaultValue, QString key) {
  return {std::move(key), std::move(defaultValue), readerOf<TabConfig>(), writerOf<TabConfig>()};
}

FastEntranceInstance createFastEntranceConfig(QList<QList<FastEntrance>> defaultValue, QString key) {
  return {std::move(key), std::move(defaultValue), readerOf<FastEntrance>(), writerOf<FastEntrance>()};
}

// Everything an answer changes, read and checked before any of it is applied.
struct DynamicConfigManager::Plan {
  std::vector<std::function<void(const PrefUtils*)>> updates;
  bool setServiceAgreement = false;
  ServiceAgreement serviceAgreement;
  std::optional<bool> quoteMode;
};

void DynamicConfigManager::setSplashConfigHandler(SplashConfigHandler handler) { splashHandler() = std::move(handler); }

DynamicConfigManager& DynamicConfigManager::shared() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<DynamicConfigManager> manager;
  if (!manager) {
    manager = new DynamicConfigManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

DynamicConfigManager::DynamicConfigManager()
    : _hkStockFastEntrance(createFastEntranceConfig({}, QStringLiteral("hkStockFastEntrance"))),
      _tradeFastEntrance(createFastEntranceConfig({{}}, QStringLiteral("tradeFastEntrance"))),
      _hsStockDetailTabs(createTabConfig({}, QStringLiteral("hsStockDetailTabs"))),
      _profileFastEntrance(createFastEntranceConfig({{}}, QStringLiteral("profileFastEntrance"))),
      _hkRankListTabs(createTabConfig({}, QStringLiteral("hkRankListTabs"))),
      _hsMarketStockTabs(createTabConfig({}, QStringLiteral("hsMarketStockTabs"))),
      _ipoCenterTopBannaer(QStringLiteral("ipoCenterTopBannaer"), {}, readerOf<IpoBannaerItem>(),
                           writerOf<IpoBannaerItem>()),
      _splashConfig(createSplashConfig()) {
  _keyed.emplace_back(_splashConfig.key(), &_splashConfig);
  initTabEnumValueMap();
  async::spawn(initChangeNotifier());
}

DynamicConfigManager::~DynamicConfigManager() = default;

void DynamicConfigManager::initTabEnumValueMap() {
  fillNames<core::HKRankListTabModel>(_hkRankListTabIds);
  fillNames<core::HSStockMarketTabItem>(_hsMarketStockTabIds);
  fillNames<core::AssetDetailTab>(_hsStockDetailTabIds);
}

QCoro::Task<void> DynamicConfigManager::initFromSharedPreferences() {
  _prefs = PrefUtils::getInstance(kPrefix);
  for (ConfigInstanceBase* instance : std::initializer_list<ConfigInstanceBase*>{
           &_hkStockFastEntrance, &_tradeFastEntrance, &_hsStockDetailTabs, &_profileFastEntrance, &_hkRankListTabs,
           &_hsMarketStockTabs, &_ipoCenterTopBannaer, &_splashConfig}) {
    instance->loadStored(_prefs.get());
  }
  QORVLog::debug(QStringLiteral("Splash: 初始化配置缓存"));
  notifyListeners();
  co_return;
}

QCoro::Task<void> DynamicConfigManager::fetchAppConfig() {
  const async::Generation::Ticket ticket = _fetches.next();
  const async::Alive alive = async::guard(this);
  core::BrokerPostOptions options;
  options.data = Json{{"type", ""}, {"code", ""}};
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(kPath, std::move(options));
  core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (!alive || isDisposed() || !ticket.isCurrent()) co_return;
  if (answer.isFailure()) co_return;
  const Json& payload = answer.success();
  if (!payload.is_object()) co_return;
  const auto configs = payload.find("configs");
  if (configs == payload.end() || !configs->is_object()) co_return;
  (void)applyConfigs(*configs);
}

bool DynamicConfigManager::applyConfigs(const Json& configs) {
  if (!configs.is_object()) return false;
  Plan plan;
  try {
    plan = readAnswer(configs);
  } catch (const ConfigFormatError& e) {
    QORVLog::warning(QStringLiteral("application configuration not applied: ") + QString::fromUtf8(e.what()));
    ErrorGuard::instance().report(std::make_exception_ptr(e));
    return false;
  }
  apply(std::move(plan));
  return true;
}

DynamicConfigManager::Plan DynamicConfigManager::readAnswer(const Json& configs) {
  Plan plan;
  auto read = [&plan, this](ConfigInstanceBase& instance, const QString& entry, const Json& value) {
    try {
      plan.updates.push_back(instance.prepareUpdate(value));
    } catch (const ConfigFormatError& e) {
      throw ConfigFormatError(QStringLiteral("\"%1\": %2").arg(entry, QString::fromUtf8(e.what())));
    }
  };
  // The keyed instances: those named in the answer, then those it leaves out (cleared).
  for (auto it = configs.begin(); it != configs.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    for (auto& [name, instance] : _keyed) {
      if (name == key) read(*instance, key, it->is_null() ? Json::array() : *it);
    }
  }
  for (auto& [name, instance] : _keyed) {
    if (!configs.contains(name.toStdString())) read(*instance, name, Json::array());
  }
  const auto fixed = [&](ConfigInstanceBase& instance, const char* entry) {
    read(instance, QLatin1String(entry), entryOrEmpty(configs, entry));
  };
  fixed(_hkStockFastEntrance, "hkFastEntranceConfig");
  fixed(_tradeFastEntrance, "tradeFastEntranceConfig");
  fixed(_hsStockDetailTabs, "hsStockTabsConfig");
  fixed(_ipoCenterTopBannaer, "ipoCenterTopBannaer");
  fixed(_profileFastEntrance, "profileFastEntranceConfig");

  const auto agreement = configs.find("appServiceAgreement");
  if (agreement == configs.end() || agreement->is_null()) {
    plan.setServiceAgreement = true;
  } else if (agreement->is_object()) {
    try {
      plan.serviceAgreement = ServiceAgreement::fromJson(*agreement);
    } catch (const ConfigFormatError& e) {
      throw ConfigFormatError(QStringLiteral("\"appServiceAgreement\": ") + QString::fromUtf8(e.what()));
    }
    plan.setServiceAgreement = true;
  }

  // Anything unreadable here is ignored: the trade state keeps its mode.
  const auto mode = configs.find("tradeAssetAnalyseMode");
  if (mode != configs.end() && mode->is_object()) {
    const auto md = mode->find("contentMd");
    plan.quoteMode = !(md != mode->end() && md->is_string() && md->get_ref<const std::string&>() == "TRADE_ASSET_MODE_BACKEND");
  }

  const auto ipo = configs.find("ipoAgreement");
  if (ipo != configs.end() && ipo->is_object()) {
    try {
      (void)IpoAgreement::fromJson(*ipo);
    } catch (const ConfigFormatError& e) {
      throw ConfigFormatError(QStringLiteral("\"ipoAgreement\": ") + QString::fromUtf8(e.what()));
    }
  }

  fixed(_hkRankListTabs, "hkStockTopListTabsConfigNew");
  fixed(_hsMarketStockTabs, "hsStockHsgtRankListTabsConfigNew");
  return plan;
}

void DynamicConfigManager::apply(Plan plan) {
  for (auto& update : plan.updates) update(_prefs.get());
  if (plan.setServiceAgreement) _serviceAgreement = plan.serviceAgreement;
  if (const SplashConfigHandler& handler = splashHandler()) {
    ErrorGuard::instance().run([&] { handler(_splashConfig.value()); });
  }
  if (plan.quoteMode) TradeManager::shared().setQuoteMode(*plan.quoteMode);
  notifyListeners();
}

bool DynamicConfigManager::isNotEmptyEntrace(const QList<QList<FastEntrance>>& grid) {
  return std::any_of(grid.begin(), grid.end(), [](const QList<FastEntrance>& page) { return !page.isEmpty(); });
}

QList<QList<FastEntrance>> DynamicConfigManager::hkStockFastEntrance() const {
  const auto& remote = _hkStockFastEntrance.value();
  return remote.isEmpty() ? default_app_config::hkStockFastEntrance() : remote;
}

QList<QList<FastEntrance>> DynamicConfigManager::tradeFastEntrance() const {
  const auto& remote = _tradeFastEntrance.value();
  return isNotEmptyEntrace(remote) ? remote : default_app_config::tradeFastEntrance();
}

QList<QList<FastEntrance>> DynamicConfigManager::profileFastEntrance() const {
  return default_app_config::profileFastEntrance();
}

QList<TabConfig> DynamicConfigManager::allowedTabs(const TabConfigInstance& instance, const QSet<QString>& allowed,
                                                   const QList<TabConfig>& fallback) const {
  const QList<TabConfig>& remote = instance.value();
  if (remote.isEmpty()) return fallback;
  QList<TabConfig> out;
  for (const TabConfig& tab : remote) {
    if (allowed.contains(tab.tabId)) out.push_back(tab);
  }
  return out;
}

QList<TabConfig> DynamicConfigManager::hsStockDetailTabs() const {
  return allowedTabs(_hsStockDetailTabs, _hsStockDetailTabIds, default_app_config::hsStockDetailTabs());
}

QList<TabConfig> DynamicConfigManager::hkRankListTabs() const {
  return allowedTabs(_hkRankListTabs, _hkRankListTabIds, default_app_config::hkRankListTabs());
}

QList<TabConfig> DynamicConfigManager::hsMarketStockTabs() const {
  return allowedTabs(_hsMarketStockTabs, _hsMarketStockTabIds, default_app_config::hsMarketStockTabs());
}

QList<IpoBannaerItem> DynamicConfigManager::ipoTopBanners() const { return _ipoCenterTopBannaer.value(); }

}  // namespace qorvi::providers
