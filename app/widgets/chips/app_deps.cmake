# The tick pictures of the multi-choice chips, addressed as ":/assets/images/<name>.svg".
set(_widgets_chips_images multi_choose_active_state.svg multi_choose_inactive_state.svg)
list(TRANSFORM _widgets_chips_images PREPEND ${CMAKE_CURRENT_LIST_DIR}/../assets/images/)
qorvi_add_resources(${QORVI_LAYER} widgets_chips_images PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_chips_images})
