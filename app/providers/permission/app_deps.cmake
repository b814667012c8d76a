# Built on their own: in the unity batches they would move the existing files
# into other batches, where file-local helpers of the same name meet.
file(GLOB _permission_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../l10n/stock_name_util.cpp)
set_source_files_properties(${_permission_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
