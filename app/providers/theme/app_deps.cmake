# Theme: the house theme library and the portal's appearance over D-Bus.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_theme)
# Small shared platform clients the desktop components use: the cursor plug-in
# and the opener of the system's settings.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_desktop_cursor qorvi_system_settings)
