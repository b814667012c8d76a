# The hot-key pictures (side-bar entry, help link, reset icon), addressed as
# ":/assets/images/<name>.svg" and ":/assets/icons/<name>.svg".
file(GLOB _hot_key_setting_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_main_hot_key_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_hot_key_setting_pictures})
# The hot-key page is a live view model's screen.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_live_data)
