// The profile tab of the company-data window: the company information the
// window's page model loads ("/summary/comInfo/v1").
#pragma once

#include "app/module/quotes/pages/self_select/f10_base_view_model.h"
#include "json/json.h"

namespace qorvi::module::profiles {
class ProfilesPageModel;
}

namespace qorvi::module::quotes {

class CompanyProfileViewModel final : public F10BaseViewModel {
  Q_OBJECT

public:
  CompanyProfileViewModel(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QObject* parent = nullptr);

  [[nodiscard]] const Json& companyInfo() const { return _companyInfo; }
  QCoro::Task<ui::WidgetStatusData> refreshData();

private:
  profiles::ProfilesPageModel& _pageModel;
  Json _companyInfo = Json::object();
};

}  // namespace qorvi::module::quotes
