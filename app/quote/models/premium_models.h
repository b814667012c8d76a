// The price gap between listings of one company: the H share against its A
// share (and US listing), and the A share against its B share.
#pragma once

#include "app/quote/models/strict_json.h"
#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::quote {

namespace pb::hk {
class MarketPremium;
}

struct MarketPremiumModel final {
  QString symbol;
  std::optional<QString> hkSymbol;
  std::optional<QString> hkName;
  std::optional<double> hkPrice;
  std::optional<double> hkChange;
  std::optional<double> hkChangeRate;
  std::optional<QString> cnSymbol;
  std::optional<QString> cnName;
  std::optional<double> cnPrice;
  std::optional<double> cnChange;
  std::optional<double> cnChangeRate;
  std::optional<double> cnEquivPrice;
  std::optional<double> cnRelChange;
  std::optional<double> cnRelChangeRate;
  std::optional<double> ahPremiumRate;
  std::optional<QString> usSymbol;
  std::optional<QString> usName;
  std::optional<double> usPrice;
  std::optional<double> usChange;
  std::optional<double> usChangeRate;
  std::optional<double> usEquivPrice;
  std::optional<double> usRelChange;
  std::optional<double> usRelChangeRate;
  std::optional<QString> usExchange;

  MarketPremiumModel() = default;
  explicit MarketPremiumModel(QString symbol) : symbol(std::move(symbol)) {}

  // Lenient; never fails on content.
  [[nodiscard]] static MarketPremiumModel fromJson(const Json& map);
  // All 24 keys in field order, absent as null.
  [[nodiscard]] Json toJson() const;
  // A push: every field the message carries replaces the model's; the others
  // keep their values. `symbol` is never touched.
  void updateWithGM(const pb::hk::MarketPremium& message);

  friend bool operator==(const MarketPremiumModel& a, const MarketPremiumModel& b) {
    return a.toJson() == b.toJson();
  }
};

struct ABPremiumModel final {
  std::optional<double> achange;
  std::optional<double> achangeRate;
  std::optional<QString> aname;
  std::optional<double> aprice;
  std::optional<QString> asymbol;
  std::optional<double> bchange;
  std::optional<double> bchangeRate;
  std::optional<double> bequivPrice;
  std::optional<QString> bname;
  std::optional<double> bprice;
  std::optional<QString> bsymbol;
  std::optional<double> hkdCny;
  std::optional<double> premiumRate;
  std::optional<QString> symbol;
  std::optional<double> usdCny;

  // Strict: reals must be JSON floating values, texts strings (null allowed).
  [[nodiscard]] static StrictResult<ABPremiumModel> fromJson(const Json& map);
  // All 15 keys in field order, absent as null.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const ABPremiumModel&, const ABPremiumModel&) = default;
};

// One row of the premium rankings: a Hong Kong listing with its mainland A
// share and, where there is one, its US listing. Read leniently from the
// ranking answers; written back with the same 22 keys in the same order.
struct MarketPremiumBean final {
  double ahPremiumRate = 0;
  double cnChange = 0;
  double cnChangeRate = 0;
  double cnEquivPrice = 0;
  double cnPrice = 0;
  double cnRelChange = 0;
  double cnRelChangeRate = 0;
  QString cnSymbol;
  std::optional<QString> cnName;
  double hkChange = 0;
  double hkChangeRate = 0;
  double hkPrice = 0;
  QString hkSymbol;
  std::optional<QString> hkName;
  double usChange = 0;
  double usChangeRate = 0;
  double usEquivPrice = 0;
  double usPrice = 0;
  double usRelChange = 0;
  double usRelChangeRate = 0;
  QString usSymbol;
  std::optional<QString> usName;

  // Never fails: a missing or unreadable real is 0, a symbol "", a name none.
  [[nodiscard]] static MarketPremiumBean fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const MarketPremiumBean&, const MarketPremiumBean&) = default;
};

}  // namespace qorvi::quote
