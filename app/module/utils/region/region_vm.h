// The region part of the login window's view model: the calling codes the SMS
// form offers and the selected one. It starts with the four built-in common
// regions (simplified names under zh_CN, traditional otherwise, empty tags)
// and takes the broker's list when "/sys/getNationCode/v2" answers: the
// common regions (tag "*"), then every group in the server's order (tag = the
// group key), the keys becoming `regionIndexes`. A failed request keeps the
// built-in list.
#pragma once

#include "app/providers/models/nation_code.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace qorvi::module {

class RegionVm {
public:
  RegionVm();
  virtual ~RegionVm();
  RegionVm(const RegionVm&) = delete;
  RegionVm& operator=(const RegionVm&) = delete;

  QList<providers::NationCodeListElement> regionList;
  QStringList regionIndexes;
  providers::NationCodeListElement region = providers::NationCodeListElement::defaultRegion();

  // {"usualList": [{"code", "nation"} × 4]}.
  [[nodiscard]] static const Json& fallbackRegionsSimplified();
  [[nodiscard]] static const Json& fallbackRegionsTraditional();
  // The built-in four with empty tags: "+853", "+86", "+886", "+852".
  [[nodiscard]] static QList<providers::NationCodeListElement> builtInRegions(bool simplifiedChinese);

  // The built-in list for the current locale at once, then the request
  // without waiting. The owner is not told unless it set onRegionListChanged.
  void fetchRegionList();
  // The same for a given script; completes with whether the server's list
  // was taken. Safe to outlive this object.
  QCoro::Task<bool> fetchRegionList(bool simplifiedChinese);

  // Called after the server's list replaced the built-in one.
  std::function<void()> onRegionListChanged;

private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  quint64 _fetches = 0;
};

}  // namespace qorvi::module
