# Shared components: each sub-folder with its own app_deps.cmake adds its libraries here.
file(GLOB _widgets_deps CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/app_deps.cmake)
foreach(_f IN LISTS _widgets_deps)
  include(${_f})
endforeach()
