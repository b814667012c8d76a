# The shared components read the theme at paint time, animate on the window's
# frame clock and leave pages through the window's navigator.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_theme qorvi_frame qorvi_state qorvi_clock qorvi_navigator)
