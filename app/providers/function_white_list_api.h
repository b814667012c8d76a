// The broker's white-list requests, all on the application API client, with
// the client's error toast on. The three POSTs are never answered from the
// response cache nor merged with a twin under way: a switch or match that
// changed a second ago must be seen as changed.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/providers/function_white_list_models.h"
#include "json/json.h"
#include "safe_convert/generic_converters.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::providers {

// Function code → answer, in the answer's order.
template <class M>
using WhiteListMatchMap = safe_convert::OrderedMap<QString, M>;

inline constexpr char kWhiteListSwitchStatusPath[] = "/sys/whiteList/switch/status";
inline constexpr char kWhiteListMatchAccountPath[] = "/account/func/whiteList/match/v1";
inline constexpr char kWhiteListMatchUserPath[] = "/user/func/whiteList/match/v1";
inline constexpr char kRegularInvestPath[] = "/assetInfo/regularInvest/queryRegularInvest/v1";

class WhiteListSwitchStatusApi final {
public:
  WhiteListSwitchStatusApi() = delete;
  // The switches in the broker's order (empty when it names none); nothing on failure.
  static QCoro::Task<std::optional<QList<FunctionWhiteModel>>> requestWhiteListSwitchStatus();
  [[nodiscard]] static QList<FunctionWhiteModel> readSwitches(const Json& payload);
};

class WhiteListMatchAccountApi final {
public:
  WhiteListMatchAccountApi() = delete;
  // For the current trading account; nothing on failure.
  static QCoro::Task<std::optional<WhiteListMatchMap<MatchAccountModel>>> requestWhiteListMatchAccount(
      QStringList functionCodes);
};

class WhiteListMatchUserApi final {
public:
  WhiteListMatchUserApi() = delete;
  // For the signed-in app user; nothing on failure.
  static QCoro::Task<std::optional<WhiteListMatchMap<MatchUserModel>>> requestWhiteListMatchUser(
      QStringList functionCodes);
};

// Read every key of a match answer, in order, as M (an entry that is not an
// object reads as not matched).
template <class M>
[[nodiscard]] WhiteListMatchMap<M> readWhiteListMatches(const Json& payload) {
  WhiteListMatchMap<M> out;
  if (!payload.is_object()) {
    return out;
  }
  for (auto it = payload.begin(); it != payload.end(); ++it) {
    out.emplace(QString::fromStdString(it.key()), M::fromJson(it.value()));
  }
  return out;
}

class CheckStockInvestmentWhiteListApi final {
public:
  CheckStockInvestmentWhiteListApi() = delete;
  // Whether the security supports regular investment ("supportFlag").
  static QCoro::Task<core::Result<bool, core::CError>> fetchStockInvest(QString assetId);
};

}  // namespace qorvi::providers
