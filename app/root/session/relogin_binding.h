// Binds the session-code handlers to this engine: the re-login dialogs, the
// catalogue texts, the managers, the biometric store and the window layout.
#pragma once

namespace qorvi {

void bindReloginHost();

}  // namespace qorvi
