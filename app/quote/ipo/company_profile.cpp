#include "app/quote/ipo/company_profile.h"

#include "app/quote/ipo/record_fields.h"

namespace qorvi::quote::ipo {

namespace {

const auto& underwriterFields() {
  static const std::array table{
      QORVI_IPO_FIELD(UnderwriterItem, code),
      QORVI_IPO_FIELD(UnderwriterItem, listedDate),
      QORVI_IPO_FIELD(UnderwriterItem, underwriter),
      QORVI_IPO_FIELD(UnderwriterItem, nearlyYearNum),
  };
  return table;
}

const auto& sponsorFields() {
  static const std::array table{
      QORVI_IPO_FIELD(SponsorItem, code),
      QORVI_IPO_FIELD(SponsorItem, sponsor),
      QORVI_IPO_FIELD(SponsorItem, nearlyYearNum),
  };
  return table;
}

const auto& investorFields() {
  static const std::array table{
      QORVI_IPO_FIELD(CornerstoneInvestorItem, code),
      QORVI_IPO_FIELD(CornerstoneInvestorItem, investor),
      QORVI_IPO_FIELD(CornerstoneInvestorItem, subscribedNum),
      QORVI_IPO_FIELD(CornerstoneInvestorItem, proportion),
      QORVI_IPO_FIELD(CornerstoneInvestorItem, nearlyYearNum),
      QORVI_IPO_FIELD(CornerstoneInvestorItem, firstDayGoUp),
      QORVI_IPO_FIELD(CornerstoneInvestorItem, restrictedEndDate),
  };
  return table;
}

const auto& profileFields() {
  static const std::array table{
      QORVI_IPO_FIELD(CompanyProfileBean, symbol),
      QORVI_IPO_FIELD(CompanyProfileBean, boardName),
      QORVI_IPO_FIELD(CompanyProfileBean, industryName),
      QORVI_IPO_FIELD(CompanyProfileBean, majorShareholders),
      QORVI_IPO_FIELD(CompanyProfileBean, companyDirector),
      QORVI_IPO_FIELD(CompanyProfileBean, companyProfile),
      QORVI_IPO_FIELD(CompanyProfileBean, cornerstoneInvestor),
      QORVI_IPO_FIELD(CompanyProfileBean, sponsor),
      QORVI_IPO_FIELD(CompanyProfileBean, underwriter),
  };
  return table;
}

}  // namespace

UnderwriterItem UnderwriterItem::fromJson(const Json& json) { return fields::readAll(json, underwriterFields()); }
Json UnderwriterItem::toJson() const { return fields::writeAll(*this, underwriterFields()); }

SponsorItem SponsorItem::fromJson(const Json& json) { return fields::readAll(json, sponsorFields()); }
Json SponsorItem::toJson() const { return fields::writeAll(*this, sponsorFields()); }

CornerstoneInvestorItem CornerstoneInvestorItem::fromJson(const Json& json) { return fields::readAll(json, investorFields()); }
Json CornerstoneInvestorItem::toJson() const { return fields::writeAll(*this, investorFields()); }

CompanyProfileBean CompanyProfileBean::fromJson(const Json& json) { return fields::readAll(json, profileFields()); }
Json CompanyProfileBean::toJson() const { return fields::writeAll(*this, profileFields()); }

}  // namespace qorvi::quote::ipo
