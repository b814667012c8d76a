// The main window's launch queue and splash: the splash manager's bounded
// image decoder, the splash page the queue draws, the upgrade prompt over
// AppUpgrade, the first-launch guide and the activity pop-ups of the tab
// layout, and the tab layout's page ("/main2/") as the queue's home: its
// dialogs act only while that page is on top, and the page hosts the queue.
#pragma once

#include "app/module/_main/pages/navigation_bar/navigation_bar_host.h"

namespace qorvi {

// The tab layout's side of the launch queue and the upgrade check
// (bindLaunchPopups installs it).
[[nodiscard]] module::main2::NavigationBarHost tabLayoutHost();

void bindLaunchPopups();
// The checks after a trade login, in order: the mainland investor
// declaration, the BCAN consent status, the CRPQ status (main window only;
// bindLaunchPopups registers them).
void registerAfterLoginSteps();

}  // namespace qorvi
