# The card workspace: the card base, the title bar and link-group chooser, and
# the card types, on the layout engine of packages/ccview.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_ccview)
# The workspace's pictures, ":/assets/images/<name>.svg".
file(GLOB _custom_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_custom_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_custom_pictures})
# The template gallery's previews, ":/assets/icons/<white|dark>/tp_<name>.png"
# (painted by tools/template_thumbnails).
file(GLOB _custom_previews CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/white/*.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/icons/dark/*.png)
qorvi_add_resources(${QORVI_LAYER} module_custom_previews PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_custom_previews})
# The security cards' stars, ":/assets/icons/<name>.svg".
file(GLOB _custom_icons CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_custom_icons PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_custom_icons})
# The first-use guide's step animations, ":/assets/gif/custom_guide_<step>.gif"
# (drawn by tools/guide_animations).
file(GLOB _custom_guide_gifs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/gif/*.gif)
qorvi_add_resources(${QORVI_LAYER} module_custom_guide_gifs PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_custom_guide_gifs})
