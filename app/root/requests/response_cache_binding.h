// The engine's response cache forgets every stored answer when whose answers
// they were changes: the user, the user session, the current trading account
// or that account's trade session.
#pragma once

namespace qorvi {

// Once per engine, in the main window (the only one that sends broker requests).
void clearResponseCacheOnIdentityChange();

}  // namespace qorvi
