# The user's watchlist: records, manager, requests, procedures, sorting and
# the "watchlist" window methods.
qorvi_utils_area(watchlist DEPS base quotes webview)
# The procedures read the screen's watch group from the environment types.
target_link_libraries(${QORVI_LAYER} PUBLIC app_module_env_types)
