// Opening an embedded-browser window from a click: a failure (no web host
// in this window yet, or the host's own) is logged and goes no further, so
// the click path carries on.
#pragma once

#include <QCoro/QCoroTask>

namespace qorvi::controller {
struct WebWindowRequest;
}

namespace qorvi::module::main {

// True when the window was opened.
QCoro::Task<bool> openWebWindowLogged(controller::WebWindowRequest request);

}  // namespace qorvi::module::main
