// The window kinds of the self-select screens' sub-windows, registered in
// every engine by the composition root.
#pragma once

namespace qorvi::module::quotes {

void registerSelfSelectWindows();

}  // namespace qorvi::module::quotes
