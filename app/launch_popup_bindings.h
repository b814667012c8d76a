// The main window's launch queue and splash: the splash manager's bounded
// image decoder, the splash page the queue draws, and the upgrade prompt over
// AppUpgrade. The first-launch guide and the activity list are registered by
// their screens when they exist; until then those pop-ups never show.
#pragma once

namespace qorvi {

void bindLaunchPopups();
// The checks after a trade login, in order: the mainland investor
// declaration, the BCAN consent status, the CRPQ status (main window only;
// bindLaunchPopups registers them).
void registerAfterLoginSteps();

}  // namespace qorvi
