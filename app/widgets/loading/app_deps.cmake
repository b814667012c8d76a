# The loading overlay: its timers on the injectable clock, its changes after
# the frame being built.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_clock qorvi_frame qorvi_app_theme)

# The icons of the toasts and the message banner, addressed as ":/assets/icons/<name>.svg".
set(_widgets_loading_icons toast_success.svg toast_error.svg toast_info.svg toast_notice.svg message_icon_account.svg)
list(TRANSFORM _widgets_loading_icons PREPEND ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/)
qorvi_add_resources(${QORVI_LAYER} widgets_loading_icons PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_loading_icons})
