#include "app/module/main/pages/quote/fund/filter/fund_filter_param.h"

namespace qorvi::module::main {

namespace {

Json texts(const QStringList& list) {
  Json out = Json::array();
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

}  // namespace

Json FundFilterParam::toJson() const {
  Json j = Json::object();
  j["boardCode"] = boardCode ? Json(*boardCode) : Json(nullptr);
  Json types = Json::array();
  for (const QString& code : baseTypes) {
    bool ok = false;
    const int n = code.toInt(&ok);
    types.push_back(ok ? Json(n) : Json(nullptr));
  }
  j["baseTypes"] = std::move(types);
  j["fundRatingIndexs"] = texts(fundRatingIndexs);
  j["ccyTypes"] = texts(ccyTypes);
  j["distributionStatuses"] = texts(distributionStatuses);
  j["fundDurations"] = texts(fundDurations);
  j["fundCompanies"] = texts(fundCompanies);
  return j;
}

}  // namespace qorvi::module::main
