# The general page's skin pictures, addressed as ":/assets/images/<name>.png".
file(GLOB _settings_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.png)
qorvi_add_resources(${QORVI_LAYER} module_main_settings_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_settings_pictures})
