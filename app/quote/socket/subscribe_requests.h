// The socket request a subscriber stands for, with the defaults of the
// parameters it leaves out.
#pragma once

#include "app/quote/models/request/quote_requests.h"
#include "app/quote/socket/subscriber.h"

#include <memory>

namespace qorvi::quote {

// The subscribe or unsubscribe request of `subscriber`'s command for its market
// and symbols; null for the kinds that send nothing (vcm, trading status
// without "isGlobal", a single-symbol kind without symbols, heartbeats and
// unsubscribe commands). A parameter of the wrong type raises
// SubscriberParamTypeError.
[[nodiscard]] std::unique_ptr<BaseReqMsg> makeSubscribeRequest(bool subscribe, const Subscriber& subscriber);

}  // namespace qorvi::quote
