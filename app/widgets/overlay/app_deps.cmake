# Overlays: the window's overlay host, menus and popovers, animated on the
# window's frame clock and painted from the theme.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_animation qorvi_frame qorvi_app_theme qorvi_streams qorvi_state)
