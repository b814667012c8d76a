// Binds the request header step to the user, the trading accounts, the
// locale and the deployment's secrets of this engine.
#pragma once

namespace qorvi {

void bindRequestHeaderHost();

}  // namespace qorvi
