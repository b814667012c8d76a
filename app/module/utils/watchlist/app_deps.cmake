# The user's watchlist: records, manager, requests, procedures, sorting and
# the "watchlist" window methods.
qorvi_utils_area(watchlist DEPS base quotes webview current_stock tables charts)
# The procedures read the screen's watch group from the environment types.
target_link_libraries(${QORVI_LAYER} PUBLIC app_module_env_types)
# The pictures of the watchlist rows and sort headers, ":/assets/images/<name>.svg".
file(GLOB _watchlist_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_watchlist_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_watchlist_pictures})
