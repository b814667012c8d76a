#include "app/module/main/pages/quote/fund/filter/fund_basic_info.h"

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/utils/string_utils.h"

#include <QHash>
#include <cmath>

namespace qorvi::module::main {

namespace {

using Real = std::optional<double> FundBasicInfo::*;

QString textOf(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return {};
  if (it->is_string()) return json::qstr(*it);
  if (it->is_boolean()) return it->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (it->is_number()) return QString::fromStdString(json::dump(*it));
  return {};
}

int integerOf(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end()) return 0;
  if (it->is_number_integer()) return static_cast<int>(it->get<std::int64_t>());
  if (it->is_number()) {
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<int>(v) : 0;
  }
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    bool ok = false;
    const double v = json::qstr(*it).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? static_cast<int>(v) : 0;
  }
  return 0;
}

// Present and readable as a number, else none.
std::optional<double> realOf(const Json& value) {
  if (value.is_number()) {
    const double v = value.get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) {
    bool ok = false;
    const double v = json::qstr(value).trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) return v;
  }
  return std::nullopt;
}

std::optional<double> realOf(const Json& map, const char* key) {
  const auto it = map.find(key);
  return it == map.end() ? std::nullopt : realOf(*it);
}

Json jsonOf(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

struct Period {
  const char* key;
  Real member;
};

constexpr Period kPeriods[] = {
    {"return1Day", &FundBasicInfo::return1Day}, {"return1Week", &FundBasicInfo::return1Week},
    {"return1Mth", &FundBasicInfo::return1Mth}, {"return3Mth", &FundBasicInfo::return3Mth},
    {"return6Mth", &FundBasicInfo::return6Mth}, {"return1Yr", &FundBasicInfo::return1Yr},
    {"return3Yr", &FundBasicInfo::return3Yr},   {"return5Yr", &FundBasicInfo::return5Yr},
};

constexpr Period kFigures[] = {
    {"dayEndNav", &FundBasicInfo::dayEndNav},
    {"returnSinceInception", &FundBasicInfo::returnSinceInception},
    {"asset", &FundBasicInfo::asset},
    {"maximumManagementFee", &FundBasicInfo::maximumManagementFee},
    {"minimumInitial", &FundBasicInfo::minimumInitial},
    {"weekToYearIncome", &FundBasicInfo::weekToYearIncome},
};

}  // namespace

FundBasicInfo FundBasicInfo::fromJson(const Json& map) {
  FundBasicInfo f;
  if (!map.is_object()) return f;
  f.assetId = textOf(map, "assetId");
  f.baseType = integerOf(map, "baseType");
  f.ccyType = textOf(map, "ccyType");
  f.distributionStatus = textOf(map, "distributionStatus");
  f.fundNameHans = textOf(map, "fundNameHans");
  f.fundNameHant = textOf(map, "fundNameHant");
  f.fundNameUs = textOf(map, "fundNameUs");
  f.isin = textOf(map, "isin");
  f.isStatus = integerOf(map, "isStatus");
  for (const Period& p : kFigures) f.*p.member = realOf(map, p.key);
  for (const Period& p : kPeriods) {
    const auto it = map.find(p.key);
    f.*p.member = it == map.end() ? f.returnSinceInception : realOf(*it);
  }
  return f;
}

Json FundBasicInfo::toJson() const {
  Json j = Json::object();
  j["assetId"] = assetId.toStdString();
  j["baseType"] = baseType;
  j["ccyType"] = ccyType.toStdString();
  j["distributionStatus"] = distributionStatus.toStdString();
  j["fundNameHans"] = fundNameHans.toStdString();
  j["fundNameHant"] = fundNameHant.toStdString();
  j["fundNameUs"] = fundNameUs.toStdString();
  j["isin"] = isin.toStdString();
  j["isStatus"] = isStatus;
  for (const Period& p : kFigures) j[p.key] = jsonOf(this->*p.member);
  for (const Period& p : kPeriods) j[p.key] = jsonOf(this->*p.member);
  return j;
}

QString FundBasicInfo::displayNameFor(const QString& countryCode) const {
  const QString code = watchlist::normalizedCountryCode(countryCode);
  const QString& name = code == u"HK" ? fundNameHant : (code == u"US" ? fundNameUs : fundNameHans);
  return app_core::toSBC(name);
}

QString FundBasicInfo::displayName() const {
  return displayNameFor(l10n::L10nProvider::shared().locale().countryCode);
}

std::optional<double> FundBasicInfo::*FundBasicInfo::sortMember(const QString& field) {
  static const QHash<QString, Real> kMembers = [] {
    QHash<QString, Real> m;
    for (const Period& p : kPeriods) m.insert(QLatin1String(p.key), p.member);
    m.insert(QStringLiteral("dayEndNav"), &FundBasicInfo::dayEndNav);
    m.insert(QStringLiteral("weekToYearIncome"), &FundBasicInfo::weekToYearIncome);
    m.insert(QStringLiteral("returnSinceInception"), &FundBasicInfo::returnSinceInception);
    m.insert(QStringLiteral("maximumManagementFee"), &FundBasicInfo::maximumManagementFee);
    return m;
  }();
  return kMembers.value(field, nullptr);
}

}  // namespace qorvi::module::main
