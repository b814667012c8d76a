// The application's name as the main window's title bar shows it.
#pragma once

namespace qorvi::config {

inline constexpr const char* kMainWindowTitle = "宏川证券国际";

}  // namespace qorvi::config
