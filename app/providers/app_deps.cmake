# Providers: each sub-folder with its own app_deps.cmake adds its libraries here.
file(GLOB _providers_deps CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/app_deps.cmake)
foreach(_f IN LISTS _providers_deps)
  include(${_f})
endforeach()
