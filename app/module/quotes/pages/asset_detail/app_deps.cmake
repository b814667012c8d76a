# Built on their own: in the unity batches they would move the module's
# existing files into other batches, where file-local helpers of the same name
# meet.
file(GLOB _asset_detail_page_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set_source_files_properties(${_asset_detail_page_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
