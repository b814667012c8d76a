# The embedded browser's application side: web windows and views, the bridge
# and its handlers, in-app pages, the fund-trade windows.
qorvi_utils_area(webview DEPS base)
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_webview)
