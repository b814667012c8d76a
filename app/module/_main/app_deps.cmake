# The message centre's category pictures, ":/assets/icons/<name>.svg".
file(GLOB _main2_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_main2_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_main2_pictures})
