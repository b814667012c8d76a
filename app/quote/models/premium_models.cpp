#include "app/quote/models/premium_models.h"

#include "app/quote/models/model_json.h"
#include "safe_convert/element_converters.h"
#include "app/quote/_proto/hk/hk_push.pb.h"

namespace qorvi::quote {

namespace mj = model_json;
using app_core::Failure;
using app_core::Success;

MarketPremiumModel MarketPremiumModel::fromJson(const Json& map) {
  MarketPremiumModel m(core::JsonSafeConvert(map).getString("symbol"));
  m.hkSymbol = mj::text(map, "hkSymbol");
  m.hkName = mj::text(map, "hkName");
  m.hkPrice = mj::real(map, "hkPrice");
  m.hkChange = mj::real(map, "hkChange");
  m.hkChangeRate = mj::real(map, "hkChangeRate");
  m.cnSymbol = mj::text(map, "cnSymbol");
  m.cnName = mj::text(map, "cnName");
  m.cnPrice = mj::real(map, "cnPrice");
  m.cnChange = mj::real(map, "cnChange");
  m.cnChangeRate = mj::real(map, "cnChangeRate");
  m.cnEquivPrice = mj::real(map, "cnEquivPrice");
  m.cnRelChange = mj::real(map, "cnRelChange");
  m.cnRelChangeRate = mj::real(map, "cnRelChangeRate");
  m.ahPremiumRate = mj::real(map, "ahPremiumRate");
  m.usSymbol = mj::text(map, "usSymbol");
  m.usName = mj::text(map, "usName");
  m.usPrice = mj::real(map, "usPrice");
  m.usChange = mj::real(map, "usChange");
  m.usChangeRate = mj::real(map, "usChangeRate");
  m.usEquivPrice = mj::real(map, "usEquivPrice");
  m.usRelChange = mj::real(map, "usRelChange");
  m.usRelChangeRate = mj::real(map, "usRelChangeRate");
  m.usExchange = mj::text(map, "usExchange");
  return m;
}

Json MarketPremiumModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},
              {"hkSymbol", mj::of(hkSymbol)},
              {"hkName", mj::of(hkName)},
              {"hkPrice", mj::of(hkPrice)},
              {"hkChange", mj::of(hkChange)},
              {"hkChangeRate", mj::of(hkChangeRate)},
              {"cnSymbol", mj::of(cnSymbol)},
              {"cnName", mj::of(cnName)},
              {"cnPrice", mj::of(cnPrice)},
              {"cnChange", mj::of(cnChange)},
              {"cnChangeRate", mj::of(cnChangeRate)},
              {"cnEquivPrice", mj::of(cnEquivPrice)},
              {"cnRelChange", mj::of(cnRelChange)},
              {"cnRelChangeRate", mj::of(cnRelChangeRate)},
              {"ahPremiumRate", mj::of(ahPremiumRate)},
              {"usSymbol", mj::of(usSymbol)},
              {"usName", mj::of(usName)},
              {"usPrice", mj::of(usPrice)},
              {"usChange", mj::of(usChange)},
              {"usChangeRate", mj::of(usChangeRate)},
              {"usEquivPrice", mj::of(usEquivPrice)},
              {"usRelChange", mj::of(usRelChange)},
              {"usRelChangeRate", mj::of(usRelChangeRate)},
              {"usExchange", mj::of(usExchange)}};
}

void MarketPremiumModel::updateWithGM(const pb::hk::MarketPremium& m) {
  if (m.has_hksymbol()) hkSymbol = QString::fromStdString(m.hksymbol());
  if (m.has_hkname()) hkName = QString::fromStdString(m.hkname());
  if (m.has_hkprice()) hkPrice = m.hkprice();
  if (m.has_hkchange()) hkChange = m.hkchange();
  if (m.has_hkchangerate()) hkChangeRate = m.hkchangerate();
  if (m.has_cnsymbol()) cnSymbol = QString::fromStdString(m.cnsymbol());
  if (m.has_cnname()) cnName = QString::fromStdString(m.cnname());
  if (m.has_cnprice()) cnPrice = m.cnprice();
  if (m.has_cnchange()) cnChange = m.cnchange();
  if (m.has_cnchangerate()) cnChangeRate = m.cnchangerate();
  if (m.has_cnequivprice()) cnEquivPrice = m.cnequivprice();
  if (m.has_cnrelchange()) cnRelChange = m.cnrelchange();
  if (m.has_cnrelchangerate()) cnRelChangeRate = m.cnrelchangerate();
  if (m.has_ahpremiumrate()) ahPremiumRate = m.ahpremiumrate();
  if (m.has_ussymbol()) usSymbol = QString::fromStdString(m.ussymbol());
  if (m.has_usname()) usName = QString::fromStdString(m.usname());
  if (m.has_usprice()) usPrice = m.usprice();
  if (m.has_uschange()) usChange = m.uschange();
  if (m.has_uschangerate()) usChangeRate = m.uschangerate();
  if (m.has_usequivprice()) usEquivPrice = m.usequivprice();
  if (m.has_usrelchange()) usRelChange = m.usrelchange();
  if (m.has_usrelchangerate()) usRelChangeRate = m.usrelchangerate();
  if (m.has_usexchange()) usExchange = QString::fromStdString(m.usexchange());
}

StrictResult<ABPremiumModel> ABPremiumModel::fromJson(const Json& map) {
  StrictReader r(map);
  ABPremiumModel m;
  m.achange = r.real("achange");
  m.achangeRate = r.real("achangeRate");
  m.aname = r.text("aname");
  m.aprice = r.real("aprice");
  m.asymbol = r.text("asymbol");
  m.bchange = r.real("bchange");
  m.bchangeRate = r.real("bchangeRate");
  m.bequivPrice = r.real("bequivPrice");
  m.bname = r.text("bname");
  m.bprice = r.real("bprice");
  m.bsymbol = r.text("bsymbol");
  m.hkdCny = r.real("hkdCny");
  m.premiumRate = r.real("premiumRate");
  m.symbol = r.text("symbol");
  m.usdCny = r.real("usdCny");
  if (r.error()) return Failure(*r.error());
  return Success(std::move(m));
}

Json ABPremiumModel::toJson() const {
  return Json{{"achange", mj::of(achange)},         {"achangeRate", mj::of(achangeRate)},
              {"aname", mj::of(aname)},             {"aprice", mj::of(aprice)},
              {"asymbol", mj::of(asymbol)},         {"bchange", mj::of(bchange)},
              {"bchangeRate", mj::of(bchangeRate)}, {"bequivPrice", mj::of(bequivPrice)},
              {"bname", mj::of(bname)},             {"bprice", mj::of(bprice)},
              {"bsymbol", mj::of(bsymbol)},         {"hkdCny", mj::of(hkdCny)},
              {"premiumRate", mj::of(premiumRate)}, {"symbol", mj::of(symbol)},
              {"usdCny", mj::of(usdCny)}};
}

}  // namespace qorvi::quote

namespace qorvi::quote {

namespace {

double realAt(const Json& map, const char* key) {
  if (!map.is_object()) return 0;
  const auto it = map.find(key);
  return it == map.end() ? 0 : safe_convert::doubleNullableConvert(*it).value_or(0);
}

QString symbolAt(const Json& map, const char* key) {
  if (!map.is_object()) return {};
  const auto it = map.find(key);
  return it == map.end() ? QString() : safe_convert::stringNullableConvert(*it).value_or(QString());
}

std::optional<QString> nameAt(const Json& map, const char* key) {
  if (!map.is_object()) return std::nullopt;
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (std::optional<QString> text = safe_convert::stringNullableConvert(*it)) return text;
  return QString::fromStdString(it->dump());
}

Json nameJson(const std::optional<QString>& name) { return name ? json::str(*name) : Json(nullptr); }

}  // namespace

MarketPremiumBean MarketPremiumBean::fromJson(const Json& map) {
  MarketPremiumBean b;
  b.ahPremiumRate = realAt(map, "ahPremiumRate");
  b.cnChange = realAt(map, "cnChange");
  b.cnChangeRate = realAt(map, "cnChangeRate");
  b.cnEquivPrice = realAt(map, "cnEquivPrice");
  b.cnPrice = realAt(map, "cnPrice");
  b.cnRelChange = realAt(map, "cnRelChange");
  b.cnRelChangeRate = realAt(map, "cnRelChangeRate");
  b.cnSymbol = symbolAt(map, "cnSymbol");
  b.cnName = nameAt(map, "cnName");
  b.hkChange = realAt(map, "hkChange");
  b.hkChangeRate = realAt(map, "hkChangeRate");
  b.hkPrice = realAt(map, "hkPrice");
  b.hkSymbol = symbolAt(map, "hkSymbol");
  b.hkName = nameAt(map, "hkName");
  b.usChange = realAt(map, "usChange");
  b.usChangeRate = realAt(map, "usChangeRate");
  b.usEquivPrice = realAt(map, "usEquivPrice");
  b.usPrice = realAt(map, "usPrice");
  b.usRelChange = realAt(map, "usRelChange");
  b.usRelChangeRate = realAt(map, "usRelChangeRate");
  b.usSymbol = symbolAt(map, "usSymbol");
  b.usName = nameAt(map, "usName");
  return b;
}

Json MarketPremiumBean::toJson() const {
  Json out = Json::object();
  out["ahPremiumRate"] = ahPremiumRate;
  out["cnChange"] = cnChange;
  out["cnChangeRate"] = cnChangeRate;
  out["cnEquivPrice"] = cnEquivPrice;
  out["cnPrice"] = cnPrice;
  out["cnRelChange"] = cnRelChange;
  out["cnRelChangeRate"] = cnRelChangeRate;
  out["cnSymbol"] = json::str(cnSymbol);
  out["cnName"] = nameJson(cnName);
  out["hkChange"] = hkChange;
  out["hkChangeRate"] = hkChangeRate;
  out["hkPrice"] = hkPrice;
  out["hkSymbol"] = json::str(hkSymbol);
  out["hkName"] = nameJson(hkName);
  out["usChange"] = usChange;
  out["usChangeRate"] = usChangeRate;
  out["usEquivPrice"] = usEquivPrice;
  out["usPrice"] = usPrice;
  out["usRelChange"] = usRelChange;
  out["usRelChangeRate"] = usRelChangeRate;
  out["usSymbol"] = json::str(usSymbol);
  out["usName"] = nameJson(usName);
  return out;
}

}  // namespace qorvi::quote
