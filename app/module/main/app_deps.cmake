# The side bar's tab and account pictures, the function centre's entry
# pictures and the upgrade icon, ":/assets/images/<name>.svg",
# ":/assets/images/<name>.png" and ":/assets/icons/<name>.png" (the market
# flags are the shared module library's); the themed pictures,
# ":/assets/images/<white|dark>/<name>.png".
file(GLOB _main_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.png ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/*/*.png)
qorvi_add_resources(${QORVI_LAYER} module_main_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_main_pictures})
