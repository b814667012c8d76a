// The broker's white-list records: one function's switch (whether the
// function is limited to a white list, and whether that list names trading
// accounts or app users) and the answer whether an account or a user is on a
// function's list.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

// Match types of a switch.
inline constexpr char kWhiteListTypeAccount[] = "ACCOUNT";
inline constexpr char kWhiteListTypeUser[] = "UID";
// The one function whose switch the terminal acts on: regular investment.
inline constexpr char kEquityRegularInvestmentCode[] = "EQUITYREGINVESTMENT";

struct FunctionWhiteModel {
  QString code;
  std::optional<QString> desc;
  std::optional<QString> name;
  // kWhiteListTypeAccount or kWhiteListTypeUser; anything else matches nothing.
  std::optional<QString> type;

  // Tolerant: a key that is absent or not a text reads as nothing ("" for code).
  [[nodiscard]] static FunctionWhiteModel fromJson(const Json& json);
  // "code", "desc", "name", "type", in this order.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const FunctionWhiteModel&, const FunctionWhiteModel&) = default;
};

struct MatchBaseModel {
  bool isMatched = false;

  [[nodiscard]] Json toJson() const { return Json{{"isMatched", isMatched}}; }
  friend bool operator==(const MatchBaseModel&, const MatchBaseModel&) = default;

protected:
  // The common boolean reading of "isMatched": false when absent.
  [[nodiscard]] static bool readMatched(const Json& json);
};

struct MatchAccountModel final : MatchBaseModel {
  [[nodiscard]] static MatchAccountModel fromJson(const Json& json) { return MatchAccountModel{{readMatched(json)}}; }
};

struct MatchUserModel final : MatchBaseModel {
  [[nodiscard]] static MatchUserModel fromJson(const Json& json) { return MatchUserModel{{readMatched(json)}}; }
};

}  // namespace qorvi::providers
