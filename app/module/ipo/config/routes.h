// The route table of "/ipo": IPO centre, detail, subscription flow and records.
// Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::ipo {

class RouterList final : public controller::Module {
public:
  RouterList();

  // "/ipo_center": the IPO centre; "tabIndex" (integer, tab 1 when absent).
  std::shared_ptr<controller::PageRouter> ipoCenter;
  // "/ipo_detail": one IPO's detail page; "assetId" (text), "name" (text or
  // absent) and "availableItem" (the in-process AvailableItem, or absent).
  std::shared_ptr<controller::PageRouter> ipoDetail;
  // "/ipo_apply": the subscription form; "stockCode" (text) and
  // "availableItem" (the in-process AvailableItem).
  std::shared_ptr<controller::PageRouter> ipoApply;
  // "/ipo_record": the application records.
  std::shared_ptr<controller::PageRouter> ipoRecord;
  // "/ipo_record_detail": one application; "orderNumber", "stockName" and
  // "stockCode" (texts), with its own title bar.
  std::shared_ptr<controller::PageRouter> ipoRecordDetail;
  // "/ipo_apply_confirm": the confirmation; "offeringInfo" (the in-process
  // IpoOfferingInfo the form built).
  std::shared_ptr<controller::PageRouter> ipoApplyConfirm;
  // "/ipo_apply_success" and "/ipo_apply_fail" (with "reasonMsg", text): the
  // result pages.
  std::shared_ptr<controller::PageRouter> ipoApplySuccess;
  std::shared_ptr<controller::PageRouter> ipoApplyFail;
  // "/ipoBanner": a banner's web page; arguments "webTitle" and "webUrl".
  std::shared_ptr<controller::PageRouter> ipoBanner;
};

}  // namespace qorvi::module::ipo
