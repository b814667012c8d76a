# The application and document configuration: compiled on their own, so the
# layer's unity batches stay as they were.
file(GLOB _app_config_sources ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set_source_files_properties(${_app_config_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
