# Connectivity detection follows the application lifecycle.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_lifecycle qorvi_native_bridge qorvi_statistic)
