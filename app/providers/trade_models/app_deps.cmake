# Built on their own: each brings the record readers' namespace into scope,
# which must not reach other files of a unity batch.
file(GLOB _trade_model_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set_source_files_properties(${_trade_model_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
