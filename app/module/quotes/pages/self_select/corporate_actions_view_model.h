// The corporate-action tabs of the company-data window: dividends, share
// buy-backs and splits, each the list the window's page model loads, in the
// answer's order.
#pragma once

#include "app/module/quotes/pages/self_select/f10_base_view_model.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "json/json.h"

namespace qorvi::module::quotes {

class CorporateActionsViewModel : public F10BaseViewModel {
  Q_OBJECT

public:
  using Fetch = QCoro::Task<profiles::ProfilesPageModel::Status> (profiles::ProfilesPageModel::*)(QString);
  using List = view_model::ValueState<Json> profiles::ProfilesStates::*;

  CorporateActionsViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, Fetch fetch, List list,
                            QObject* parent = nullptr);

  [[nodiscard]] const Json& rows() const { return _rows; }
  [[nodiscard]] int rowCount() const { return _rows.is_array() ? int(_rows.size()) : 0; }
  QCoro::Task<ui::WidgetStatusData> refreshData();

private:
  profiles::ProfilesPageModel& _pageModel;
  Fetch _fetch;
  List _list;
  Json _rows = Json::array();
};

class ProfitPayoutViewModel final : public CorporateActionsViewModel {
  Q_OBJECT

public:
  ProfitPayoutViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent = nullptr);
};

class CompanyBuyViewModel final : public CorporateActionsViewModel {
  Q_OBJECT

public:
  CompanyBuyViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent = nullptr);
  // Hong Kong buy-backs show the totals since the resolution.
  [[nodiscard]] bool isHongKong() const;
};

class SplitJointViewModel final : public CorporateActionsViewModel {
  Q_OBJECT

public:
  SplitJointViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent = nullptr);
};

}  // namespace qorvi::module::quotes
