# The build number is a setting of the build; the version App sees is "<version>+<build>".
set(QORVI_BUILD_NUMBER "1" CACHE STRING "Build number of this build")
target_compile_definitions(qorvi_launcher PUBLIC QORVI_VERSION="${PROJECT_VERSION}+${QORVI_BUILD_NUMBER}")
target_link_libraries(qorvi_launcher PUBLIC SQLite::SQLite3 qorvi_window_channel qorvi_storage)
# System-wide hot keys: key grabs on the application's own X connection.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(qorvi_launcher PUBLIC PkgConfig::X11 PkgConfig::XCB)
