// The receiving end of the IPO window's method group "ipo_window_wmg": in the
// open IPO window it moves the window's navigator to the page another window
// asked for (the senders are IPOWindowMethod of the ipo area). A page of the
// same route already in the stack is replaced with every page above it; the
// window's first page is not a route page and stays. A method that arrives
// while the window is still starting is carried out once its pages are up.
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::module::ipo {

class IpoWindowMethodGroup final : public window::WMethodGroup {
public:
  // Always answers null once the navigation has started: "toCenter" {"index"}
  // opens the centre on that tab (1 when the index does not read as one);
  // "toRecordDetail" only with all three texts; "toApply" needs the "item"
  // map and fails without it; any other name does nothing.
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::module::ipo
