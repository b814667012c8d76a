# Images of the check box, addressed as ":/assets/images/<name>.svg".
set(_widgets_button_images settings_yigouxuan.svg settings_weigouxuan.svg)
list(TRANSFORM _widgets_button_images PREPEND ${CMAKE_CURRENT_LIST_DIR}/../assets/images/)
qorvi_add_resources(${QORVI_LAYER} widgets_button_images PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_button_images})
