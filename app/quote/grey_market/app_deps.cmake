# Built on their own: their file-local helpers would meet others' in the unity batches.
file(GLOB _grey_market_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set_source_files_properties(${_grey_market_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
