# Remote configuration: the house library and the usage events it reports.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_dynamic_config qorvi_statistic)
# Compiled on their own: joining the layer's unity batches would reshuffle them.
file(GLOB _dynamic_config_sources ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set_source_files_properties(${_dynamic_config_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
