// The summary data of one security (the brief of its F10 report): company
// facts, holders, dividends, buy-backs, splits, the basic data of ETFs,
// warrants and bonds, and the industry of a stock. Each kind is one state of
// the model's store; setting it notifies the model's listeners.
//
// Every fetch kind has its own generation: an answer is applied only when it
// belongs to the latest fetch of its kind (so to the id that fetch asked for).
// A superseded answer is dropped and reports no status (nullopt), so a window
// moved to another security never shows the previous one's holders.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/profiles/basic_info.h"
#include "app/module/utils/profiles/bond_basic_info.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::profiles {

using finance::LoadStatus;

// The model's states, created in this order.
class ProfilesStates final : public view_model::Store {
public:
  // {"symbol", "name", "changeRate"} of the industry index.
  view_model::ValueState<Json> industryInfo = state(Json::object());
  view_model::ValueState<Json> companyInfo = state(Json::object());
  // Lists of objects.
  view_model::ValueState<Json> holders = state(Json::array());
  view_model::ValueState<Json> dividends = state(Json::array());
  view_model::ValueState<Json> repurchases = state(Json::array());
  view_model::ValueState<Json> splits = state(Json::array());
  view_model::ValueState<BasicInfo> basicInfo = state(BasicInfo{});
  view_model::ValueState<BondBasicInfo> bondBasicInfo = state(BondBasicInfo{});
};

class ProfilesPageModel final : public view_model::ViewModel<ProfilesStates> {
public:
  // nullopt: a later fetch of the same kind superseded this one.
  using Status = std::optional<LoadStatus>;

  ProfilesPageModel() = default;

  [[nodiscard]] ProfilesStates& states() const { return store(); }

  QCoro::Task<Status> fetchBasicInfo(QString symbol);
  QCoro::Task<Status> fetchCompanyInfo(QString symbol);
  QCoro::Task<Status> fetchStockholders(QString symbol);
  QCoro::Task<Status> fetchDividends(QString symbol);
  QCoro::Task<Status> fetchRepurchase(QString symbol);
  QCoro::Task<Status> fetchSplits(QString symbol);
  QCoro::Task<Status> fetchBondBasicInfo(QString assetId);
  // The industry of a stock and its index quote. True once the index record
  // was applied; false when a request failed, answered nothing usable or was
  // superseded. Errors are swallowed (no toast).
  QCoro::Task<bool> fetchIndustryInfo(QString symbol);

  // Starts, without waiting, what a security of `type` shows: a warrant its
  // basic data; a bond its bond data; an ETF its basic data and dividends;
  // anything else company, holders, dividends, buy-backs and splits.
  void refreshModel(const QString& id, core::AssetTargetType type);

  // The common request: POST {"symbol": id} ({"assetId": id} for a bond)
  // without toast, cache or loading text; noData keeps the state, a read that
  // throws is failed. `generation` (may be null) decides whether the answer
  // is still wanted.
  QCoro::Task<Status> requestData(QString path, QString id, std::function<void(const Json&)> onData,
                                  bool isBond = false, async::Generation* generation = nullptr);

  // The payload rules, public for their tests.
  [[nodiscard]] static bool _hasData(const Json& payload);
  [[nodiscard]] static Json _summaryData(const Json& result);
  [[nodiscard]] static Json _firstMap(const Json& payload);
  [[nodiscard]] static Json _asList(const Json& payload);

private:
  enum Kind { basic, company, holders, dividends, repurchases, splits, bond, industry, kindCount };

  // A list state, always set from _asList of the payload.
  QCoro::Task<Status> fetchList(QString path, QString symbol, Kind kind,
                                view_model::ValueState<Json> ProfilesStates::*state);
  async::Generation _generations[kindCount];
};

}  // namespace qorvi::module::profiles
