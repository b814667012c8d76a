# The self-select page's full-screen pictures, ":/assets/images/<name>.svg".
file(GLOB _self_select_index_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_quotes_self_select_index_images PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_self_select_index_images})
