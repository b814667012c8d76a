# Images of the buttons, addressed as ":/assets/images/<name>.svg".
file(GLOB _widgets_button_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../assets/images/*.svg)
qt_add_resources(qorvi_app widgets_images PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_button_images})
