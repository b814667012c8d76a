#include "app/providers/permission/permission_manager.h"

#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "storage/preferences.h"

#include <array>

namespace qorvi::providers {

using app_core::QORVLog;
using core::MarketType;
using core::QuoteLevel;

namespace {

constexpr std::array<const char*, 4> kPermissionTexts = {"LV0", "LV1", "LV2", "BMP"};

PermissionManager::Hooks& hooks() {
  static PermissionManager::Hooks installed;
  return installed;
}

std::optional<QuotePermission> readLevel(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    throw PermissionFormatError(std::string(key) + ": " + json::dump(*it) +
                                " is not a supported level (LV0, LV1, LV2, BMP)");
  }
  return quotePermissionFromText(json::qstr(*it));
}

std::optional<QString> readText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw PermissionFormatError(std::string(key) + ": not a text");
  return json::qstr(*it);
}

Json levelJson(const std::optional<QuotePermission>& level) {
  return level ? json::str(quotePermissionText(*level)) : Json(nullptr);
}

Json textJson(const std::optional<QString>& text) { return text ? json::str(*text) : Json(nullptr); }

Permission readArea(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return Permission::empty();
  if (!it->is_object()) throw PermissionFormatError(std::string(key) + ": not a map");
  return Permission::fromJson(*it);
}

QString readUserType(const Json& json) {
  const auto it = json.find("userType");
  if (it == json.end() || it->is_null()) return QStringLiteral("1");
  if (it->is_string()) return json::qstr(*it);
  if (it->is_number() || it->is_boolean()) return QString::fromStdString(json::dump(*it));
  throw PermissionFormatError("userType: not a text");
}

const Permission& defaultPermission() {
  static const Permission record;
  return record;
}

bool isRealtime(const std::optional<QuotePermission>& level) {
  return level == QuotePermission::level1 || level == QuotePermission::level2;
}

// "HK", "US", "HS" for the usage report; none for a market without a group.
std::optional<QString> usageMarketText(MarketType market) {
  switch (market) {
    case MarketType::hk: return QStringLiteral("HK");
    case MarketType::us: return QStringLiteral("US");
    case MarketType::sh:
    case MarketType::sz: return QStringLiteral("HS");
    case MarketType::unknown: break;
  }
  return std::nullopt;
}

}  // namespace

QString quotePermissionText(QuotePermission permission) {
  return QLatin1String(kPermissionTexts[static_cast<std::size_t>(permission)]);
}

QuotePermission quotePermissionFromText(const QString& text) {
  for (std::size_t i = 0; i < kPermissionTexts.size(); ++i) {
    if (text == QLatin1String(kPermissionTexts[i])) return static_cast<QuotePermission>(i);
  }
  throw PermissionFormatError("\"" + text.toStdString() + "\" is not a supported level (LV0, LV1, LV2, BMP)");
}

QuoteLevel QuotePermissionExtension::toQuoteLevel(QuotePermission permission, MarketType market) {
  if (market == MarketType::unknown) return QuoteLevel::delay;
  switch (permission) {
    case QuotePermission::level0: return QuoteLevel::delay;
    case QuotePermission::level1: return QuoteLevel::realtime;
    case QuotePermission::level2: return market == MarketType::hk ? QuoteLevel::realtime : QuoteLevel::delay;
    case QuotePermission::bmp: return QuoteLevel::bmp;
  }
  return QuoteLevel::delay;
}

// --- records ---------------------------------------------------------------

Permission Permission::empty() {
  Permission p;
  p.hk.reset();
  p.us.reset();
  return p;
}

Permission Permission::fromJson(const Json& json) {
  if (!json.is_object()) throw PermissionFormatError("permission: not a map");
  Permission p = empty();
  p.hk = readLevel(json, "levelHK");
  p.us = readLevel(json, "levelUS");
  p.hs = readLevel(json, "levelHS");
  p.endDateHK = readText(json, "endDateHK");
  p.endDateUS = readText(json, "endDateUS");
  p.endDateHS = readText(json, "endDateHS");
  p.leftTimeHK = readText(json, "leftTimeHK");
  p.leftTimeUS = readText(json, "leftTimeUS");
  p.leftTimeHS = readText(json, "leftTimeHS");
  return p;
}

Json Permission::toJson() const {
  return Json{{"levelHK", levelJson(hk)},          {"levelUS", levelJson(us)},
              {"levelHS", levelJson(hs)},          {"endDateHK", textJson(endDateHK)},
              {"endDateUS", textJson(endDateUS)},  {"endDateHS", textJson(endDateHS)},
              {"leftTimeHK", textJson(leftTimeHK)}, {"leftTimeUS", textJson(leftTimeUS)},
              {"leftTimeHS", textJson(leftTimeHS)}};
}

QuotePermissionArea QuotePermissionArea::fromJson(const Json& json) {
  if (!json.is_object()) throw PermissionFormatError("quotation rule: not a map");
  QuotePermissionArea area;
  area.mainland = readArea(json, "mainland");
  area.nonMainland = readArea(json, "nonMainland");
  area.userType = readUserType(json);
  return area;
}

Json QuotePermissionArea::toJson() const {
  return Json{{"mainland", mainland.toJson()}, {"nonMainland", nonMainland.toJson()}, {"userType", json::str(userType)}};
}

void from_json(const Json& json, QuotePermissionArea& area) { area = QuotePermissionArea::fromJson(json); }

// --- service ---------------------------------------------------------------

QCoro::Task<core::Result<QuotePermissionArea, core::CError>> PermissionService::fetchPermission() {
  const core::BrokerRequest::Formatter<QuotePermissionArea> formatter = [](const Json& payload) {
    return QuotePermissionArea::fromJson(payload);
  };
  QCoro::Task<core::Result<QuotePermissionArea, core::CError>> sent =
      core::BrokerRequest::post<QuotePermissionArea>(kRulePath, {}, formatter);
  co_return co_await std::move(sent);
}

QCoro::Task<bool> PermissionService::quoteInferStatistic(QString market) {
  core::BrokerPostOptions options;
  options.data = Json{{"type", "bmp"}, {"market", market.toStdString()}};
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(kUsagePath, std::move(options));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  co_return answer.isSuccess();
}

// --- manager ---------------------------------------------------------------

void PermissionManager::setHooks(Hooks installed) { hooks() = std::move(installed); }

PermissionManager& PermissionManager::shared() {
  static auto* manager = new PermissionManager();  // lives as long as the engine
  return *manager;
}

PermissionManager::PermissionManager() { async::spawn(initChangeNotifier()); }

PermissionManager::~PermissionManager() = default;

Json PermissionManager::sharedData() const {
  return Json{{"permission", json::dump(permissionV2().toJson())}};
}

void PermissionManager::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  const auto it = data.find("permission");
  if (it == data.end() || it->is_null()) return;
  try {
    if (!it->is_string()) throw PermissionFormatError("permission: not a text");
    const std::optional<Json> decoded = json::parse(it->get_ref<const std::string&>());
    if (!decoded) throw PermissionFormatError("permission: not JSON");
    _area = QuotePermissionArea::fromJson(*decoded);
    refreshLevels();
    _syncPermissionToQuoteSDK();
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("quote permission: shared state ignored: ") + QString::fromUtf8(e.what()));
  }
}

void PermissionManager::loadStored() {
  auto opened = core::AppStorage::instance().preferences();
  if (!opened) {
    QORVLog::warning(QStringLiteral("quote permission: preferences unavailable, the record is not kept"));
  } else {
    _preferences = *opened;
  }
  QuotePermissionArea area;
  if (_preferences) {
    if (const std::optional<QString> stored = _preferences->getString(kPreferenceKey)) {
      // Only this manager writes the key; a damaged text starts from the default.
      try {
        const std::optional<Json> decoded = json::parse(stored->toUtf8());
        if (!decoded) throw PermissionFormatError("not JSON");
        area = QuotePermissionArea::fromJson(*decoded);
      } catch (const std::exception& e) {
        QORVLog::debug(QStringLiteral("quote permission: stored record ignored: ") + QString::fromUtf8(e.what()));
      }
    }
  }
  _area = std::move(area);
  refreshLevels();
  notifyListeners();
}

QCoro::Task<void> PermissionManager::init() {
  streams::EventBus& bus = AppUtils::instance().eventBus();
  _userEvents = bus.on<events::UserEvent>([this](const events::UserEvent&) { async::spawn(fetchPermission()); });
  _fetchEvents =
      bus.on<events::PermissionFetchEvent>([this](const events::PermissionFetchEvent&) { async::spawn(fetchPermission()); });
  loadStored();
  _syncPermissionToQuoteSDK();
  async::spawn(fetchPermission());
  if (!_poll.active()) {
    _poll = clock::defaultClock().repeating(kPollInterval, [this] { async::spawn(fetchPermission()); });
  }
  co_return;
}

void PermissionManager::dispose() {
  _userEvents.cancel();
  _fetchEvents.cancel();
  _poll.stop();
  window::ShareableChangeNotifier::dispose();
}

QCoro::Task<bool> PermissionManager::fetchPermission() {
  const std::uint64_t number = _fetches.next().value();
  const async::Alive alive = async::guard(this);
  QCoro::Task<core::Result<QuotePermissionArea, core::CError>> sent = PermissionService::fetchPermission();
  core::Result<QuotePermissionArea, core::CError> answer = co_await std::move(sent);
  if (!alive || isDisposed()) co_return false;
  if (answer.isFailure()) co_return false;
  // A later fetch was applied first: this older answer would roll it back.
  if (number < _appliedFetch) co_return true;
  _appliedFetch = number;
  apply(std::move(answer.success()));
  co_return true;
}

void PermissionManager::apply(QuotePermissionArea area) {
  _previous = permissionV2();
  _area = std::move(area);
  refreshLevels();
  _checkLocationIsUpdated();
  if (_preferences) {
    _preferences->setStringLater(kPreferenceKey, QString::fromStdString(json::dump(_area->toJson())));
  }
  _syncPermissionToQuoteSDK();
  notifyListeners();
}

void PermissionManager::setPermissionV2(std::optional<QuotePermissionArea> area) {
  _area = std::move(area);
  refreshLevels();
  _syncPermissionToQuoteSDK();
  notifyListeners();
}

QuoteRights PermissionManager::quoteRights() const {
  const Permission p = permission();
  const auto level = [](const std::optional<QuotePermission>& permission, MarketType market) {
    return permission ? QuotePermissionExtension::toQuoteLevel(*permission, market) : QuoteLevel::delay;
  };
  return QuoteRights{{MarketType::hk, level(p.hk, MarketType::hk)},
                     {MarketType::us, level(p.us, MarketType::us)},
                     {MarketType::sz, level(p.hs, MarketType::sz)},
                     {MarketType::sh, level(p.hs, MarketType::sh)}};
}

void PermissionManager::_syncPermissionToQuoteSDK() const {
  if (hooks().syncQuoteRights) hooks().syncQuoteRights(quoteRights());
}

QString PermissionManager::areaChangeText(const std::optional<QuotePermissionArea>& previous,
                                          const QuotePermissionArea& next) {
  if (!previous || previous->userType == next.userType) return {};
  const l10n::L10n t = l10n::L10nHelper::l10n();
  QString area;
  const Permission* before = nullptr;
  const Permission* after = nullptr;
  if (next.userType == u"1") {
    area = t.mineTab_market_toast_mainland();
    before = &next.nonMainland;
    after = &next.mainland;
  } else if (next.userType == u"2") {
    area = t.mineTab_market_toast_nonMainland();
    before = &next.mainland;
    after = &next.nonMainland;
  } else {
    return {};
  }
  const QString first = t.mineTab_market_toast_first();
  if (isRealtime(before->hk) && after->hk && !isRealtime(after->hk)) {
    return first + area +
           (after->hk == QuotePermission::bmp ? t.mineTab_market_toast_hk_last_bmp()
                                               : t.mineTab_market_toast_hk_last_delay());
  }
  const auto lost = [&](const std::optional<QuotePermission>& was, const std::optional<QuotePermission>& now,
                        const QString& market) -> std::optional<QString> {
    if (was != QuotePermission::level1 || !now || now == QuotePermission::level1) return std::nullopt;
    return first + area + t.mineTab_market_toast_hs_us_mid() + market +
           (now == QuotePermission::bmp ? t.mineTab_market_toast_hs_us_last_bmp()
                                        : t.mineTab_market_toast_hs_us_last_delay());
  };
  if (auto text = lost(before->hs, after->hs, t.mineTab_market_toast_hs())) return *text;
  if (auto text = lost(before->us, after->us, t.mineTab_market_toast_us())) return *text;
  return {};
}

void PermissionManager::_checkLocationIsUpdated() const {
  const QString text = areaChangeText(_previous, permissionV2());
  if (!text.isEmpty() && hooks().showToast) hooks().showToast(text);
}

// --- queries ---------------------------------------------------------------

void PermissionManager::refreshLevels() {
  const Permission& p = _area ? _area->current() : defaultPermission();
  _levels = {p.hk, p.us, p.hs};
  _hkDepthOne = _area && _area->userType == u"2" && _area->nonMainland.hk == QuotePermission::level1;
}

std::optional<QuotePermission> PermissionManager::levelOf(MarketType market) const {
  switch (market) {
    case MarketType::hk: return _levels[0];
    case MarketType::us: return _levels[1];
    case MarketType::sh:
    case MarketType::sz: return _levels[2];
    case MarketType::unknown: break;
  }
  return std::nullopt;
}

bool PermissionManager::isBMP(MarketType market) const { return levelOf(market) == QuotePermission::bmp; }
bool PermissionManager::isDelayQuote(MarketType market) const { return levelOf(market) == QuotePermission::level0; }
bool PermissionManager::isLevel1(MarketType market) const { return levelOf(market) == QuotePermission::level1; }
bool PermissionManager::isLevel2(MarketType market) const {
  return market == MarketType::hk && levelOf(market) == QuotePermission::level2;
}

bool PermissionManager::isDynamicQuoteEnable(MarketType market) const {
  const std::optional<QuotePermission> level = levelOf(market);
  switch (market) {
    case MarketType::hk: return isRealtime(level);
    case MarketType::us:
    case MarketType::sh:
    case MarketType::sz: return level == QuotePermission::level1;
    case MarketType::unknown: break;
  }
  return true;
}

std::optional<profile::Level> PermissionManager::getHandicapLevel(const QString& symbol) const {
  const MarketType market = core::SymbolUtils::market(symbol);
  if (!isDynamicQuoteEnable(market)) return std::nullopt;
  if (market == MarketType::sh || market == MarketType::sz) return profile::Level::five;
  if (market == MarketType::us) return profile::Level::one;
  return _hkDepthOne ? profile::Level::one : profile::Level::ten;
}

std::optional<QString> PermissionManager::quoteDescription(MarketType market) const {
  if (market == MarketType::unknown) return std::nullopt;
  const l10n::L10n t{};
  const std::optional<QuotePermission> level = levelOf(market);
  if (level == QuotePermission::level2 && market == MarketType::hk) return t.quotesAssetDetail_marketType_high2();
  if (level == QuotePermission::level1) return t.quotesAssetDetail_marketType_high1();
  if (level == QuotePermission::bmp) return t.quotesAssetDetail_marketType_bmp();
  return t.quotesAssetDetail_marketType_delay();
}

QCoro::Task<bool> PermissionManager::statisticBMP(MarketType market) {
  const std::optional<QString> text = usageMarketText(market);
  if (!isBMP(market) || !text) co_return false;
  QCoro::Task<bool> sent = PermissionService::quoteInferStatistic(*text);
  co_return co_await std::move(sent);
}

PermissionChangedFlags PermissionManager::getPermissionChangedFlags() const {
  if (!_previous) return {};
  const QuotePermissionArea now = permissionV2();
  const Permission* a = nullptr;
  const Permission* b = nullptr;
  if (now.userType == u"1") {
    a = &now.mainland;
    b = &_previous->mainland;
  } else if (now.userType == u"2") {
    a = &now.nonMainland;
    b = &_previous->nonMainland;
  } else {
    return {};
  }
  return PermissionChangedFlags{.hk = a->hk != b->hk, .hs = a->hs != b->hs, .us = a->us != b->us};
}

}  // namespace qorvi::providers
