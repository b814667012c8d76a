// The company profile of an IPO from the IPO data service, with the parties
// of the offer: underwriters, sponsors and cornerstone investors.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qorvi::quote::ipo {

struct UnderwriterItem {
  std::optional<QString> code;
  std::optional<QString> listedDate;
  std::optional<QString> underwriter;
  std::optional<std::int64_t> nearlyYearNum;  // listings taken part in over the last year

  [[nodiscard]] static UnderwriterItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const UnderwriterItem&, const UnderwriterItem&) = default;
};

struct SponsorItem {
  std::optional<QString> code;
  std::optional<QString> sponsor;
  std::optional<std::int64_t> nearlyYearNum;

  [[nodiscard]] static SponsorItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const SponsorItem&, const SponsorItem&) = default;
};

struct CornerstoneInvestorItem {
  std::optional<QString> code;
  std::optional<QString> investor;
  std::optional<double> subscribedNum;
  std::optional<double> proportion;
  std::optional<std::int64_t> nearlyYearNum;
  std::optional<double> firstDayGoUp;
  std::optional<QString> restrictedEndDate;

  [[nodiscard]] static CornerstoneInvestorItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const CornerstoneInvestorItem&, const CornerstoneInvestorItem&) = default;
};

struct CompanyProfileBean {
  QString symbol;
  QString boardName;
  QString industryName;
  QString majorShareholders;
  QString companyDirector;
  QString companyProfile;
  // Each read only from a list; elements that are not objects are skipped.
  std::vector<CornerstoneInvestorItem> cornerstoneInvestor;
  std::vector<SponsorItem> sponsor;
  std::vector<UnderwriterItem> underwriter;

  [[nodiscard]] static CompanyProfileBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const CompanyProfileBean&, const CompanyProfileBean&) = default;
};

}  // namespace qorvi::quote::ipo
