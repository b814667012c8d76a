#include "app/module/utils/profiles/bond_basic_info.h"

#include "app/core/utils/safe_convert.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/utils/num_utils.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include <stdexcept>
#include <string>

namespace qorvi::module::profiles {

BondBasicInfo BondBasicInfo::fromJson(const Json& map) {
  BondBasicInfo out;
  const auto text = [&map](std::string_view key, const QString& fallback) {
    return core::asT<QString>(map, key, fallback);
  };
  const auto integer = [&map](std::string_view key) { return core::asT<std::int64_t>(map, key, 0); };
  out.assetId = text("assetId", {});
  out.mktCode = text("mktCode", {});
  out.secType = integer("secType");
  out.subSecType = integer("subSecType");
  if (const auto board = core::asTOrNull<std::int64_t>(map, "boardCode")) {
    if (*board < 0 || *board > 4) {
      throw std::invalid_argument("BondBasicInfo.boardCode: no board " + std::to_string(*board));
    }
    out.boardCode = static_cast<BoardType>(*board);
  } else {
    out.boardCode = BoardType::None;
  }
  const QString dash = QStringLiteral("--");
  out.nameHans = text("nameHans", dash);
  out.nameHant = text("nameHant", dash);
  out.nameUs = text("nameUs", dash);
  out.fullNameHans = text("fullNameHans", dash);
  out.fullNameHant = text("fullNameHant", dash);
  out.fullNameUs = text("fullNameUs", dash);
  out.exNameHans = text("exNameHans", dash);
  out.exNameHant = text("exNameHant", dash);
  out.exNameUs = text("exNameUs", dash);
  out.issued = text("issued", dash);
  out.annualRate = core::asT<double>(map, "annualRate", 0.0);
  out.lotSize = integer("lotSize");
  out.ccyType = text("ccyType", {});
  out.dividendDate = Json::array();
  if (map.is_object()) {
    if (const auto it = map.find("dividendDate"); it != map.end() && it->is_array()) out.dividendDate = *it;
  }
  out.listingDate = integer("listingDate");
  out.delistDate = integer("delistDate");
  return out;
}

namespace {

Json writeBond(const std::optional<QString>& v) { return v ? json::str(*v) : Json(); }
template <class T>
Json writeBond(const std::optional<T>& v) {
  return v ? Json(*v) : Json();
}

}  // namespace

Json BondBasicInfo::toJson() const {
  Json out = Json::object();
  out["assetId"] = writeBond(assetId);
  out["mktCode"] = writeBond(mktCode);
  out["secType"] = writeBond(secType);
  out["subSecType"] = writeBond(subSecType);
  out["boardCode"] = boardCode ? Json(static_cast<int>(*boardCode)) : Json();
  out["nameHans"] = writeBond(nameHans);
  out["nameHant"] = writeBond(nameHant);
  out["nameUs"] = writeBond(nameUs);
  out["fullNameHans"] = writeBond(fullNameHans);
  out["fullNameHant"] = writeBond(fullNameHant);
  out["fullNameUs"] = writeBond(fullNameUs);
  out["exNameHans"] = writeBond(exNameHans);
  out["exNameHant"] = writeBond(exNameHant);
  out["exNameUs"] = writeBond(exNameUs);
  out["issued"] = writeBond(issued);
  out["annualRate"] = writeBond(annualRate);
  out["lotSize"] = writeBond(lotSize);
  out["ccyType"] = writeBond(ccyType);
  out["dividendDate"] = writeBond(dividendDate);
  out["listingDate"] = writeBond(listingDate);
  out["delistDate"] = writeBond(delistDate);
  return out;
}

QString BoardTypeExtension::typeString(BoardType type) {
  const l10n::L10n t{};
  switch (type) {
    case BoardType::None: return {};
    case BoardType::mainBoard: return t.quotes_profiles_bond_mainboard();
    case BoardType::GEM: return t.quotes_profiles_bond_gem();
    case BoardType::NASQ: return t.quotes_profiles_bond_nasq();
    case BoardType::ETS: return t.quotes_profiles_bond_ets();
  }
  return {};
}

namespace {

const QString kBondDash = QStringLiteral("--");

// A name: missing, empty or already "--" shows "--".
QString bondNameOr(const std::optional<QString>& value) { return value && !value->isEmpty() ? *value : kBondDash; }

QString bondDateOf(const std::optional<std::int64_t>& ms) {
  if (!ms || *ms == 0) return kBondDash;
  return QDateTime::fromMSecsSinceEpoch(*ms).date().toString(QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

BondBasicInfoExtension::BondBasicInfoExtension(const BondBasicInfo& info, bool isSimplifyChinese)
    : _info(info), _simplified(isSimplifyChinese) {}

bool BondBasicInfoExtension::_isSimplifyChinese() {
  return l10n::L10nProvider::shared().locale().countryCode.toLower() == u"cn";
}

QString BondBasicInfoExtension::getCNName() const {
  return bondNameOr(_simplified ? _info.fullNameHans : _info.fullNameHant);
}

QString BondBasicInfoExtension::getBondType() const {
  return _info.secType == 2 ? l10n::L10n{}.quotes_profiles_bond() : kBondDash;
}

QString BondBasicInfoExtension::getIssuedAmount() const { return bondNameOr(_info.issued); }

QString BondBasicInfoExtension::getMarketBoard() const {
  const QString exchange = bondNameOr(_simplified ? _info.exNameHans : _info.exNameHant);
  const QString board = !_info.boardCode || *_info.boardCode == BoardType::None
                            ? kBondDash
                            : BoardTypeExtension::typeString(*_info.boardCode);
  if (exchange == kBondDash || board == kBondDash) return kBondDash;
  return exchange + u'(' + board + u')';
}

QString BondBasicInfoExtension::getLotSize() const {
  if (!_info.lotSize || *_info.lotSize == 0 || !_info.ccyType || _info.ccyType->isEmpty()) return kBondDash;
  QLocale grouped(QLocale::English, QLocale::UnitedStates);
  return grouped.toString(static_cast<qlonglong>(*_info.lotSize)) + *_info.ccyType;
}

QString BondBasicInfoExtension::getAnnualRate() const {
  if (!_info.annualRate || *_info.annualRate == 0 || !std::isfinite(*_info.annualRate)) return kBondDash;
  return app_core::NumUtils::format(*_info.annualRate, false, 3) + u'%';
}

QString BondBasicInfoExtension::getDividendDate() const {
  if (!_info.dividendDate || !_info.dividendDate->is_array() || _info.dividendDate->empty()) return kBondDash;
  QStringList parts;
  for (const Json& d : *_info.dividendDate) {
    parts << core::asTOrNull4Value<QString>(d).value_or(QString());
  }
  return parts.join(u',');
}

QString BondBasicInfoExtension::getListingDate() const { return bondDateOf(_info.listingDate); }
QString BondBasicInfoExtension::getDelistDate() const { return bondDateOf(_info.delistDate); }

}  // namespace qorvi::module::profiles
