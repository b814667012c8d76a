#include "app/module/custom/base/security_change.h"

#include "app/quote/service/quote_service.h"
#include "app/quote/socket/observer_hub.h"

namespace qorvi::module::custom {

void batchSecurityChange() { quote::QuoteService::shared().observerHub().batchAction(); }

}  // namespace qorvi::module::custom
