# The message centre skips its fetches while the application is in the background.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_lifecycle)
# Built on their own: in the unity batches they would move the existing files
# into other batches, where file-local helpers of the same name meet.
file(GLOB _message_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/../message_notification/*.cpp)
set_source_files_properties(${_message_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
