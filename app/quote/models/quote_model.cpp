#include "app/quote/models/quote_model.h"

#include "app/providers/l10n/l10n.h"
#include "app/quote/models/model_json.h"
#include "app/quote/models/model_record.h"
#include "app/quote/models/snapshot_model_adapter.h"
#include "app/quote/utils/allocated_names.h"
#include "app/quote/utils/string_extend.h"
#include "app/quote/utils/watchlist_utils.h"
#include "app_core/utils/string_utils.h"
#include "safe_convert/element_converters.h"
#include "storage/type_adapter.h"

#include <map>

namespace qorvi::quote {

QuoteModel::QuoteModel(QString symbol, std::optional<QString> name, std::optional<QString> nameCn,
                       std::optional<QString> nameEn, std::shared_ptr<SnapshotModel> snapshot,
                       std::shared_ptr<SecurityStaticInfo> staticInfo)
    : symbol(std::move(symbol)),
      name(std::move(name)),
      snapshot(std::move(snapshot)),
      staticInfo(std::move(staticInfo)),
      nameCn(std::move(nameCn)),
      nameEn(std::move(nameEn)) {}

Json QuoteModel::toJson() const {
  Json j = Json::object();
  j["symbol"] = model_json::of(symbol);
  j["name"] = model_json::of(name);
  j["nameCn"] = model_json::of(nameCn);
  j["nameEn"] = model_json::of(nameEn);
  j["snapshot"] = snapshot ? snapshot->toJson() : Json();
  j["staticInfo"] = staticInfo ? staticInfo->toJson() : Json();
  return j;
}

std::optional<QuoteModel> QuoteModel::fromJson(const Json& map) {
  const auto nested = [&map](const char* key, const Json*& out) {
    out = nullptr;
    if (!map.is_object()) return true;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    out = &*it;
    return true;
  };
  const Json* snap = nullptr;
  const Json* info = nullptr;
  if (!nested("snapshot", snap) || !nested("staticInfo", info)) return std::nullopt;
  QuoteModel m(model_json::text(map, "symbol").value_or(QString()), model_json::text(map, "name"),
               model_json::text(map, "nameCn"), model_json::text(map, "nameEn"));
  if (snap) m.snapshot = std::make_shared<SnapshotModel>(SnapshotModel::fromJson(*snap));
  if (info) m.staticInfo = std::make_shared<SecurityStaticInfo>(SecurityStaticInfo::fromJson(*info));
  return m;
}

std::shared_ptr<SnapshotModel> QuoteModel::curSnapshot() const {
  if (StringExtend::market(symbol) != MarketType::us) return snapshot;
  if (phaseType == USTradePhaseType::preMarket) return preSnapshot;
  if (phaseType == USTradePhaseType::afterMarket) return afterSnapshot;
  return snapshot;
}

bool QuoteModel::isDeListed() const { return WatchlistUtils::isSymbolDeListed(symbol); }

// --- Keyed updates ---

namespace {

bool isNullValue(const QuoteModelValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const Json* j = std::get_if<Json>(&value)) return j->is_null();
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Json> ||
                      std::is_same_v<T, USTradePhaseType>) {
          return false;
        } else {
          return v == nullptr;
        }
      },
      value);
}

std::optional<QString> valueText(const QuoteModelValue& value) {
  if (const Json* j = std::get_if<Json>(&value)) return safe_convert::stringNullableConvert(*j);
  return std::nullopt;
}

// Replaces the field when the value holds a (non-null) object of its type.
template <class T>
void replaceTyped(std::shared_ptr<T>& field, const QuoteModelValue& value) {
  if (const auto* p = std::get_if<std::shared_ptr<T>>(&value); p && *p) field = *p;
}

// Sets the field only while it is empty.
template <class T>
void fillTyped(std::shared_ptr<T>& field, const QuoteModelValue& value) {
  if (field) return;
  replaceTyped(field, value);
}

}  // namespace

void QuoteModelInnerUpdater::set(QuoteModel& m, std::string_view key, const QuoteModelValue& value, bool override) {
  if (!override && isNullValue(value)) return;
  if (key == "name") {
    m.name = valueText(value);
  } else if (key == "nameCn") {
    m.nameCn = valueText(value);
  } else if (key == "nameEn") {
    m.nameEn = valueText(value);
  } else if (key == "marginRatio") {
    const Json* j = std::get_if<Json>(&value);
    m.marginRatio = j ? safe_convert::doubleNullableConvert(*j) : std::nullopt;
  } else if (key == "snapshot") {
    fillTyped(m.snapshot, value);
  } else if (key == "preSnapshot") {
    fillTyped(m.preSnapshot, value);
  } else if (key == "afterSnapshot") {
    fillTyped(m.afterSnapshot, value);
  } else if (key == "staticInfo") {
    fillTyped(m.staticInfo, value);
  } else if (key == "order") {
    replaceTyped(m.order, value);
  } else if (key == "brokerModel") {
    replaceTyped(m.brokerModel, value);
  } else if (key == "capitalDistribution") {
    replaceTyped(m.capitalDistribution, value);
  } else if (key == "marketPremium") {
    replaceTyped(m.marketPremium, value);
  } else if (key == "abPremium") {
    replaceTyped(m.abPremium, value);
  } else if (key == "timeSharing") {
    replaceTyped(m.timeSharing, value);
  } else if (key == "brokerStatistics") {
    replaceTyped(m.brokerStatistics, value);
  } else if (key == "phaseType") {
    if (const auto* p = std::get_if<USTradePhaseType>(&value)) m.phaseType = *p;
  }
}

void QuoteModelInnerUpdater::updateName(QuoteModel& m, const std::optional<QString>& name,
                                        const std::optional<QString>& nameCn, const std::optional<QString>& nameEn,
                                        bool override) {
  const auto value = [](const std::optional<QString>& t) -> QuoteModelValue {
    return t ? QuoteModelValue(json::str(*t)) : QuoteModelValue();
  };
  set(m, "name", value(name), override);
  set(m, "nameCn", value(nameCn), override);
  set(m, "nameEn", value(nameEn), override);
}

// --- Derived values ---

namespace {

const SecurityStaticInfo& staticOf(const QuoteModel& m) {
  static const SecurityStaticInfo empty;
  return m.staticInfo ? *m.staticInfo : empty;
}

bool isFlagYes(const std::optional<QString>& v) { return v == QStringLiteral("Y"); }

}  // namespace

QString QuoteModelCValue::displayName(const QuoteModel& m) {
  const SecurityStaticInfo& s = staticOf(m);
  const std::optional<QString> snapName = m.snapshot ? m.snapshot->name : std::nullopt;
  for (const std::optional<QString>* candidate :
       {&m.name, &s.name, &m.nameCn, &s.nameCn, &m.nameEn, &s.nameEn, &snapName}) {
    if (*candidate && !(*candidate)->isEmpty()) return app_core::toSBC(**candidate);
  }
  return QStringLiteral("--");
}

MarketType QuoteModelCValue::market(const QuoteModel& m) { return StringExtend::market(m.symbol); }
QString QuoteModelCValue::assetCode(const QuoteModel& m) { return StringExtend::assetCode(m.symbol); }
AssetTargetType QuoteModelCValue::stockType(const QuoteModel& m) {
  return AssetTargetTypeConvert::fromStockType(staticOf(m).stockType);
}
bool QuoteModelCValue::isStock(const QuoteModel& m) { return stockType(m) == AssetTargetType::stock; }
bool QuoteModelCValue::isEtf(const QuoteModel& m) { return stockType(m) == AssetTargetType::etf; }
bool QuoteModelCValue::isWarrant(const QuoteModel& m) { return stockType(m) == AssetTargetType::warrant; }
bool QuoteModelCValue::isIndex(const QuoteModel& m) { return stockType(m) == AssetTargetType::INDEX; }
bool QuoteModelCValue::isPlate(const QuoteModel& m) { return stockType(m) == AssetTargetType::plate; }
bool QuoteModelCValue::isBond(const QuoteModel& m) { return stockType(m) == AssetTargetType::bond; }
bool QuoteModelCValue::isETN(const QuoteModel& m) { return stockType(m) == AssetTargetType::etn; }
bool QuoteModelCValue::isTrust(const QuoteModel& m) { return stockType(m) == AssetTargetType::trust; }
bool QuoteModelCValue::isBStock(const QuoteModel& m) { return stockType(m) == AssetTargetType::bStock; }
bool QuoteModelCValue::isHKStock(const QuoteModel& m) { return market(m) == MarketType::hk; }
bool QuoteModelCValue::isUSStock(const QuoteModel& m) { return market(m) == MarketType::us; }
bool QuoteModelCValue::isAStock(const QuoteModel& m) {
  const MarketType mk = market(m);
  return mk == MarketType::sh || mk == MarketType::sz;
}
bool QuoteModelCValue::isSHBStock(const QuoteModel& m) { return market(m) == MarketType::sh && isBStock(m); }

MarketStatusType QuoteModelCValue::marketStatus(const QuoteModel& m) {
  return MarketStatusTypeConvert::fromValue(staticOf(m).marketStatus);
}
SecurityStatusType QuoteModelCValue::securityStatus(const QuoteModel& m) {
  return SecurityStatusTypeConvert::fromValue(staticOf(m).securityStatus);
}

QString QuoteModelCValue::stockStatusText(const QuoteModel& m, const l10n::L10n& texts) {
  const SecurityStatusType s = securityStatus(m);
  if (s == SecurityStatusType::listing || s == SecurityStatusType::fuse || s == SecurityStatusType::suspended) {
    return SecurityStatusTypeConvert::displayName(s, texts);
  }
  return MarketStatusTypeConvert::displayName(marketStatus(m));
}

QString QuoteModelCValue::stockChangeText(const QuoteModel& m, const l10n::L10n& texts) {
  if (m.isDeListed()) return texts.marketTab_delisted();
  const SecurityStatusType s = securityStatus(m);
  if (s == SecurityStatusType::listing) return texts.marketTab_to_be_listed();
  if (s == SecurityStatusType::suspended) return texts.marketTab_suspended();
  return QString();
}

WarrantSubType QuoteModelCValue::warrantType(const QuoteModel& m) {
  return WarrantSubTypeConvert::fromValue(staticOf(m).warrantType);
}
bool QuoteModelCValue::isCbbc(const QuoteModel& m) {
  const WarrantSubType t = warrantType(m);
  return t == WarrantSubType::bu || t == WarrantSubType::be;
}
bool QuoteModelCValue::isInline(const QuoteModel& m) { return warrantType(m) == WarrantSubType::il; }
HKMarketCode QuoteModelCValue::hkMarket(const QuoteModel& m) { return HKMarketCodeConvert::fromValue(staticOf(m).market); }
HSBoardCode QuoteModelCValue::hsBoard(const QuoteModel& m) { return HSBoardCodeConvert::fromValue(staticOf(m).board); }
USMarketCode QuoteModelCValue::usMarket(const QuoteModel& m) {
  return USMarketCodeExtend::fromValue(staticOf(m).exchange);
}
bool QuoteModelCValue::isConnectSh(const QuoteModel& m) {
  return isFlagYes(staticOf(m).hkConnectSh) || isFlagYes(staticOf(m).shConnectHk);
}
bool QuoteModelCValue::isConnectSz(const QuoteModel& m) {
  return isFlagYes(staticOf(m).hkConnectSz) || isFlagYes(staticOf(m).szConnectHk);
}
bool QuoteModelCValue::isConnectHk(const QuoteModel& m) {
  return market(m) == MarketType::hk && (isFlagYes(staticOf(m).hkConnectSh) || isFlagYes(staticOf(m).hkConnectSz));
}
bool QuoteModelCValue::isDualCounter(const QuoteModel& m) {
  const std::optional<QString>& flag = staticOf(m).hkdConnectRmb;
  return flag && flag->toUpper() == QStringLiteral("Y");
}
QString QuoteModelCValue::connectedDualCounter(const QuoteModel& m) {
  if (!isDualCounter(m)) return QString();
  const SecurityStaticInfo& s = staticOf(m);
  const bool isHkd = s.hkdSymbol && m.symbol.toUpper() == s.hkdSymbol->toUpper();
  return (isHkd ? s.rmbSymbol : s.hkdSymbol).value_or(QString());
}
QString QuoteModelCValue::allocatedName(const QuoteModel& m, const l10n::L10n& texts) {
  return AllocatedNames::getAllocatedName(texts, m.symbol, m.name);
}

// --- Disk record ---

QByteArray QuoteModelAdapter::write(const QuoteModel& m) {
  record::Writer w;
  w.reserve(4096);
  const auto snap = [&w](const std::shared_ptr<SnapshotModel>& s) {
    s ? w.record(SnapshotModelAdapter::write(*s)) : w.null();
  };
  w.count(8);
  w.index(0);
  w.text(m.symbol);
  w.index(1);
  w.text(m.name);
  w.index(2);
  snap(m.snapshot);
  w.index(3);
  m.staticInfo ? w.record(SecurityStaticInfoAdapter::write(*m.staticInfo)) : w.null();
  w.index(4);
  w.text(m.nameCn);
  w.index(5);
  w.text(m.nameEn);
  w.index(6);
  snap(m.preSnapshot);
  w.index(7);
  snap(m.afterSnapshot);
  return w.take();
}

std::optional<QuoteModel> QuoteModelAdapter::read(QByteArrayView bytes) {
  std::optional<QString> symbol;
  std::optional<QString> name, nameCn, nameEn;
  std::shared_ptr<SnapshotModel> snaps[3];
  std::shared_ptr<SecurityStaticInfo> staticInfo;
  const auto nestedSnapshot = [](const record::Value& v, std::shared_ptr<SnapshotModel>& out) {
    out = nullptr;
    if (v.tag == record::Tag::null) return true;
    if (v.tag != record::Tag::record) return false;
    std::optional<SnapshotModel> s = SnapshotModelAdapter::read(v.record);
    if (!s) return false;
    out = std::make_shared<SnapshotModel>(std::move(*s));
    return true;
  };
  const bool ok = record::readPairs(bytes, [&](int index, record::Value& v) {
    switch (index) {
      case 0:
        symbol = v.tag == record::Tag::text ? std::optional<QString>(std::move(v.text)) : std::nullopt;
        return true;
      case 1: name = v.asText(); return true;
      case 4: nameCn = v.asText(); return true;
      case 5: nameEn = v.asText(); return true;
      case 2: return nestedSnapshot(v, snaps[0]);
      case 6: return nestedSnapshot(v, snaps[1]);
      case 7: return nestedSnapshot(v, snaps[2]);
      case 3: {
        staticInfo = nullptr;
        if (v.tag == record::Tag::null) return true;
        if (v.tag != record::Tag::record) return false;
        std::optional<SecurityStaticInfo> s = SecurityStaticInfoAdapter::read(v.record);
        if (!s) return false;
        staticInfo = std::make_shared<SecurityStaticInfo>(std::move(*s));
        return true;
      }
      default: return true;
    }
  });
  if (!ok || !symbol) return std::nullopt;
  QuoteModel m(std::move(*symbol), std::move(name), std::move(nameCn), std::move(nameEn), std::move(snaps[0]),
               std::move(staticInfo));
  m.preSnapshot = std::move(snaps[1]);
  m.afterSnapshot = std::move(snaps[2]);
  return m;
}

storage::Status QuoteModelAdapter::registerAdapter() {
  return storage::registerAdapter<QuoteModelPtr>(
      kTypeId, [](const QuoteModelPtr& m) { return m ? write(*m) : QByteArray(); },
      [](QByteArrayView b) -> std::optional<QuoteModelPtr> {
        std::optional<QuoteModel> m = read(b);
        if (!m) return std::nullopt;
        return std::make_shared<QuoteModel>(std::move(*m));
      });
}

}  // namespace qorvi::quote
