// The subscription form's observable values, in this order: the apply
// detail, the way, the chosen quantity, the two pool groups and the offering
// info computed from them.
#pragma once

#include "app/module/ipo/models/ipo_apply_detail.h"
#include "app/module/ipo/models/ipo_offering_info.h"
#include "app/module/ipo/models/offer_type.h"
#include "app/module/ipo/models/share_bounds_item.h"
#include "app_core/view_model/store.h"

#include <optional>
#include <vector>

namespace qorvi::module::ipo {

class IpoOfferStore final : public view_model::Store {
public:
  view_model::ValueState<std::optional<IpoApplyDetail>> applyDetail = state<std::optional<IpoApplyDetail>>();
  view_model::ValueState<OfferType> offerType = state(OfferType::CASH);
  view_model::ValueState<std::optional<ShareBoundsItem>> selectedItem = state<std::optional<ShareBoundsItem>>();
  view_model::ValueState<std::vector<ShareBoundsItem>> groupAItems = state<std::vector<ShareBoundsItem>>();
  view_model::ValueState<std::vector<ShareBoundsItem>> groupBItems = state<std::vector<ShareBoundsItem>>();
  view_model::ValueState<std::optional<IpoOfferingInfo>> offeringInfo = state<std::optional<IpoOfferingInfo>>();
};

}  // namespace qorvi::module::ipo
