#include "app/module/main/pages/quote/fund/filter/fund_basic_info.h"

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/utils/string_utils.h"
#include "safe_convert/element_converters.h"

#include <QHash>
#include <cmath>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace qorvi::module::main {

namespace {

using Real = std::optional<double> FundBasicInfo::*;
using Text = QString FundBasicInfo::*;
using Integer = int FundBasicInfo::*;

// Present and readable as a finite number, else none.
std::optional<double> realOf(const Json& value) {
  const std::optional<double> v = safe_convert::doubleNullableConvert(value);
  return v && std::isfinite(*v) ? v : std::nullopt;
}

int integerOf(const Json& value) {
  return static_cast<int>(safe_convert::intNullableConvert(value).value_or(0));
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

struct Named {
  const char* key;
  Text member;
};

constexpr Named kTexts[] = {
    {"assetId", &FundBasicInfo::assetId},           {"ccyType", &FundBasicInfo::ccyType},
    {"distributionStatus", &FundBasicInfo::distributionStatus}, {"fundNameHans", &FundBasicInfo::fundNameHans},
    {"fundNameHant", &FundBasicInfo::fundNameHant}, {"fundNameUs", &FundBasicInfo::fundNameUs},
    {"isin", &FundBasicInfo::isin},
};

// What one answer key fills: a text, an integer, a figure or the period
// return of that bit.
struct Field {
  Text text = nullptr;
  Integer integer = nullptr;
  Real real = nullptr;
  int period = -1;
};

// The row's keys found in one pass over the element: 5,000 rows of 23 keys
// read each key once instead of searching the element 23 times.
const std::unordered_map<std::string_view, Field>& fields() {
  static const std::unordered_map<std::string_view, Field> kFields = [] {
    std::unordered_map<std::string_view, Field> m;
    for (const Named& t : kTexts) m.emplace(t.key, Field{.text = t.member});
    m.emplace("baseType", Field{.integer = &FundBasicInfo::baseType});
    m.emplace("isStatus", Field{.integer = &FundBasicInfo::isStatus});
    for (const Period& f : kFigures) m.emplace(f.key, Field{.real = f.member});
    for (int i = 0; i < int(std::size(kPeriods)); ++i) {
      m.emplace(kPeriods[i].key, Field{.real = kPeriods[i].member, .period = i});
    }
    return m;
  }();
  return kFields;
}

}  // namespace

FundBasicInfo FundBasicInfo::fromJson(const Json& map) {
  FundBasicInfo f;
  if (!map.is_object()) return f;
  const auto& known = fields();
  unsigned periodsGiven = 0;
  for (const auto& [key, value] : map.get_ref<const Json::object_t&>()) {
    const auto it = known.find(key);
    if (it == known.end()) continue;
    const Field& field = it->second;
    if (field.text) {
      f.*field.text = safe_convert::stringNullableConvert(value).value_or(QString());
    } else if (field.integer) {
      f.*field.integer = integerOf(value);
    } else {
      f.*field.real = realOf(value);
      if (field.period >= 0) periodsGiven |= 1u << field.period;
    }
  }
  // A period the answer leaves out shows the return since inception.
  for (int i = 0; i < int(std::size(kPeriods)); ++i) {
    if (!(periodsGiven & (1u << i))) f.*kPeriods[i].member = f.returnSinceInception;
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
