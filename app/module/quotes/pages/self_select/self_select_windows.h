// The self-select page's windows, registered in every engine at start-up.
#pragma once

namespace qorvi::module::quotes {

void registerSelfSelectWindows();

}  // namespace qorvi::module::quotes
