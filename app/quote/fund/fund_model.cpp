#include "app/quote/fund/fund_model.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/models/model_record.h"
#include "app_core/utils/string_utils.h"
#include "safe_convert/element_converters.h"
#include "storage/type_adapter.h"

namespace qorvi::quote {

namespace {

std::optional<double> fundNumber(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
  if (it->is_string()) {
    bool ok = false;
    const double v = json::qstr(*it).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
  }
  return 0.0;
}

QString fundText(const Json& map, const char* key) {
  const auto it = map.find(key);
  return it == map.end() ? QString() : safe_convert::stringNullableConvert(*it).value_or(QString());
}

Json fundOf(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// The fields in store order with their indexes: numbers and texts apart.
template <class M, class F>
void eachFundField(M& m, F&& f) {
  f(0, m.dayEndNav), f(1, m.navChange), f(2, m.return1Day), f(3, m.return1Week), f(4, m.return1Mth), f(5, m.return3Mth);
  f(6, m.currency), f(7, m.isin), f(8, m.fundName), f(9, m.return1Yr), f(10, m.return3Yr), f(11, m.fundNameHans);
  f(12, m.fundNameHant), f(13, m.fundNameUS), f(14, m.return6Mth), f(15, m.return5Yr), f(16, m.returnSinceInception);
  f(17, m.asset), f(19, m.maximumManagementFee), f(20, m.minimumInitial);
}

}  // namespace

FundModelPtr FundModel::empty(const QString& assetId) {
  auto m = std::make_shared<FundModel>();
  const QStringList parts = assetId.split(u'.');
  m->isin = parts.value(0);
  m->currency = parts.size() == 2 ? parts.at(1) : QString();
  return m;
}

FundModelPtr FundModel::fromJson(const Json& map) {
  auto m = std::make_shared<FundModel>();
  if (!map.is_object()) return m;
  m->dayEndNav = fundNumber(map, "dayEndNAV");
  m->navChange = fundNumber(map, "navChange");
  m->return1Day = fundNumber(map, "return1Day");
  m->return1Week = fundNumber(map, "return1Week");
  m->return1Mth = fundNumber(map, "return1Mth");
  m->return3Mth = fundNumber(map, "return3Mth");
  m->currency = fundText(map, "currency");
  m->isin = fundText(map, "isin");
  m->fundName = fundText(map, "fundNameHans");
  m->return1Yr = fundNumber(map, "return1Yr");
  m->return3Yr = fundNumber(map, "return3Yr");
  m->fundNameHans = fundText(map, "fundNameHans");
  m->fundNameHant = fundText(map, "fundNameHant");
  m->fundNameUS = fundText(map, "fundNameUS");
  m->return6Mth = fundNumber(map, "return6Mth");
  m->return5Yr = fundNumber(map, "return5Yr");
  m->returnSinceInception = fundNumber(map, "returnSinceInception");
  m->asset = fundNumber(map, "asset");
  m->maximumManagementFee = fundNumber(map, "maximumManagementFee");
  m->minimumInitial = fundNumber(map, "minimumInitial");
  return m;
}

Json FundModel::toJson() const {
  Json j = Json::object();
  j["dayEndNAV"] = fundOf(dayEndNav);
  j["navChange"] = fundOf(navChange);
  j["return1Day"] = fundOf(return1Day);
  j["return1Week"] = fundOf(return1Week);
  j["return1Mth"] = fundOf(return1Mth);
  j["return3Mth"] = fundOf(return3Mth);
  j["currency"] = currency.toStdString();
  j["isin"] = isin.toStdString();
  j["fundName"] = fundName.toStdString();
  j["return1Yr"] = fundOf(return1Yr);
  j["return3Yr"] = fundOf(return3Yr);
  j["fundNameHans"] = fundNameHans.toStdString();
  j["fundNameHant"] = fundNameHant.toStdString();
  j["fundNameUS"] = fundNameUS.toStdString();
  j["return6Mth"] = fundOf(return6Mth);
  j["return5Yr"] = fundOf(return5Yr);
  j["returnSinceInception"] = fundOf(returnSinceInception);
  j["asset"] = fundOf(asset);
  j["maximumManagementFee"] = fundOf(maximumManagementFee);
  j["minimumInitial"] = fundOf(minimumInitial);
  return j;
}

void FundModel::copy(const FundModel& o) {
  dayEndNav = o.dayEndNav;
  navChange = o.navChange;
  return1Day = o.return1Day;
  return1Week = o.return1Week;
  return1Mth = o.return1Mth;
  return3Mth = o.return3Mth;
  currency = o.currency;
  isin = o.isin;
  fundName = o.fundName;
  return1Yr = o.return1Yr;
  return3Yr = o.return3Yr;
  fundNameHans = o.fundNameHans;
  fundNameHant = o.fundNameHant;
  fundNameUS = o.fundNameUS;
  return6Mth = o.return6Mth;
  return5Yr = o.return5Yr;
  returnSinceInception = o.returnSinceInception;
  asset = o.asset;
  maximumManagementFee = o.maximumManagementFee;
  minimumInitial = o.minimumInitial;
  // Screens share this object: they hear of the refresh.
  Q_EMIT changed();
}

QString FundModel::displayNameFor(const QString& countryCode) const {
  const QString& name = countryCode == u"HK" ? fundNameHant : (countryCode == u"US" ? fundNameUS : fundName);
  return app_core::toSBC(name);
}

QString FundModel::displayName() const { return displayNameFor(l10n::L10nProvider::shared().locale().countryCode); }

QByteArray FundModelAdapter::write(const FundModel& model) {
  record::Writer w;
  w.count(20);
  eachFundField(model, [&w](int index, const auto& value) {
    w.index(index);
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>) {
      w.text(value);
    } else {
      w.real(value);
    }
  });
  return w.take();
}

FundModelPtr FundModelAdapter::read(QByteArrayView bytes) {
  auto m = std::make_shared<FundModel>();
  const bool ok = record::readPairs(bytes, [&m](int index, const record::Value& value) {
    eachFundField(*m, [index, &value](int at, auto& field) {
      if (at != index) return;
      if constexpr (std::is_same_v<std::decay_t<decltype(field)>, QString>) {
        field = value.asText().value_or(QString());
      } else {
        field = value.asReal();
      }
    });
    return true;
  });
  return ok ? m : nullptr;
}

storage::Status FundModelAdapter::registerAdapter() {
  return storage::registerAdapter<FundModelPtr>(
      kTypeId, [](const FundModelPtr& m) { return m ? write(*m) : QByteArray(); },
      [](QByteArrayView b) -> std::optional<FundModelPtr> {
        FundModelPtr m = read(b);
        if (!m) return std::nullopt;
        return m;
      });
}

}  // namespace qorvi::quote
