# Keyboard predicates over the hot-key key model, the caps-lock query and the
# one-dialog-at-a-time guard.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_hot_keys qorvi_keylamp QCoro6::Core)
# The placeholder of loadImg, addressed as ":/assets/images/default_img_load.svg".
set(_widgets_utils_images ${CMAKE_CURRENT_LIST_DIR}/../assets/images/default_img_load.svg)
qorvi_add_resources(${QORVI_LAYER} widgets_utils_images PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_utils_images})
