// Registers the card types of this build with the engine's card registry, in
// the workspace's order. Every window engine that shows cards runs it once at
// start (the main window as a start-up step).
#pragma once

namespace qorvi::module::custom {

void initCCViews();

}  // namespace qorvi::module::custom
