#include "app/module/quotes/pages/self_select/corporate_actions_view_model.h"

#include "app/core/enums/market_enums.h"
#include "app/core/utils/symbol_utils.h"

namespace qorvi::module::quotes {

using profiles::ProfilesPageModel;
using profiles::ProfilesStates;

CorporateActionsViewModel::CorporateActionsViewModel(ProfilesPageModel& pageModel, quote::QuoteModel quote, Fetch fetch,
                                                     List list, QObject* parent)
    : F10BaseViewModel(std::move(quote), parent), _pageModel(pageModel), _fetch(fetch), _list(list) {}

QCoro::Task<ui::WidgetStatusData> CorporateActionsViewModel::refreshData() {
  QPointer<CorporateActionsViewModel> self(this);
  QCoro::Task<ProfilesPageModel::Status> fetching = (_pageModel.*_fetch)(symbol());
  const ProfilesPageModel::Status status = co_await std::move(fetching);
  if (!self) co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  if (status == profiles::LoadStatus::success) {
    const Json& list = (_pageModel.states().*_list).value();
    _rows = list.is_array() ? list : Json::array();
    notifyListeners();
  }
  co_return ui::WidgetStatusData{f10StatusOf(status == profiles::LoadStatus::noData, status == profiles::LoadStatus::failed),
                                 nullptr};
}

ProfitPayoutViewModel::ProfitPayoutViewModel(ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent)
    : CorporateActionsViewModel(pageModel, std::move(quote), &ProfilesPageModel::fetchDividends, &ProfilesStates::dividends,
                                parent) {}

CompanyBuyViewModel::CompanyBuyViewModel(ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent)
    : CorporateActionsViewModel(pageModel, std::move(quote), &ProfilesPageModel::fetchRepurchase,
                                &ProfilesStates::repurchases, parent) {}

bool CompanyBuyViewModel::isHongKong() const { return core::SymbolUtils::market(symbol()) == core::MarketType::hk; }

SplitJointViewModel::SplitJointViewModel(ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent)
    : CorporateActionsViewModel(pageModel, std::move(quote), &ProfilesPageModel::fetchSplits, &ProfilesStates::splits,
                                parent) {}

}  // namespace qorvi::module::quotes
