# The chart settings panel, the indicator pads and the settings builder every
# chart reads.
qorvi_utils_area(kline DEPS base kline_chart quotes)
# The section hands its asset list and scene to the full-screen page.
target_link_libraries(${QORVI_LAYER} PUBLIC app_module_env_types)
