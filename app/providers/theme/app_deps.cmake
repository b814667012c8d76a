# Theme: the house theme library and the portal's appearance over D-Bus.
target_link_libraries(qorvi_app PUBLIC qorvi_app_theme)
