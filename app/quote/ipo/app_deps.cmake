# Built on their own, so the older unity batches of the layer (and their
# cached objects) stay as they were.
file(GLOB _ipo_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set_source_files_properties(${_ipo_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
