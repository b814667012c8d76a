// Binds the broker client to this engine's catalogue texts, loading overlay
// and network toast, and starts the main window's end of the request relay.
#pragma once

namespace qorvi {

void bindBrokerRequestHost();

// The main window's group "request", which serves sub-windows' broker calls.
void registerRequestRelay();

}  // namespace qorvi
