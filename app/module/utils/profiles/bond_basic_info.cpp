#include "app/module/utils/profiles/bond_basic_info.h"

#include "app/core/utils/safe_convert.h"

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

}  // namespace qorvi::module::profiles
