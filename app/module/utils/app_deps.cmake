# Connectivity detection follows the application lifecycle.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_lifecycle qorvi_native_bridge qorvi_statistic)
# Broker pages in screens and windows: the embedded browser's application side.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_webview qorvi_safe_convert)
