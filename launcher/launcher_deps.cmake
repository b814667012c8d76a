# The build number is a setting of the build; the version App sees is "<version>+<build>".
set(QORVI_BUILD_NUMBER "1" CACHE STRING "Build number of this build")
target_compile_definitions(qorvi_launcher PUBLIC QORVI_VERSION="${PROJECT_VERSION}+${QORVI_BUILD_NUMBER}")
target_link_libraries(qorvi_launcher PUBLIC SQLite::SQLite3 qorvi_window_channel qorvi_storage)
# System-wide hot keys: key grabs on the application's own X connection.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(qorvi_launcher PUBLIC PkgConfig::X11 PkgConfig::XCB)
# Xlib's macros (Unsorted, None, Bool…) break the Qt headers of the sources
# batched after it.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/plugins/x11_key_grabber.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
