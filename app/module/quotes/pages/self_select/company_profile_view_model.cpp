#include "app/module/quotes/pages/self_select/company_profile_view_model.h"

#include "app/module/utils/profiles/profiles_models.h"

namespace qorvi::module::quotes {

CompanyProfileViewModel::CompanyProfileViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote,
                                                 QObject* parent)
    : F10BaseViewModel(std::move(quote), parent), _pageModel(pageModel) {}

QCoro::Task<ui::WidgetStatusData> CompanyProfileViewModel::refreshData() {
  QPointer<CompanyProfileViewModel> self(this);
  QCoro::Task<profiles::ProfilesPageModel::Status> fetching = _pageModel.fetchCompanyInfo(symbol());
  const profiles::ProfilesPageModel::Status status = co_await std::move(fetching);
  if (!self) co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  if (status == profiles::LoadStatus::success) {
    _companyInfo = _pageModel.states().companyInfo.value();
    notifyListeners();
  }
  co_return ui::WidgetStatusData{f10StatusOf(status == profiles::LoadStatus::noData, status == profiles::LoadStatus::failed),
                                 nullptr};
}

}  // namespace qorvi::module::quotes
