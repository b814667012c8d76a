# The quote display layer: display getters and colours, quote utilities,
# QuoteBuilder and the asset badges, level and status widgets, the snapshot
# reference service.
qorvi_utils_area(quotes DEPS base webview charts current_stock)
# The house pictures of the quote badges and rise/fall arrows, addressed as
# ":/assets/icons/<name>.svg" and ":/assets/images/<name>.svg".
file(GLOB _quotes_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_quotes_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_quotes_pictures})
# Added beside the area's older sources: compiled on its own so their unity
# batches stay as they were.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/detail_page_factories.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
