# The theme page's picture cards, ":/assets/images/theme_setting_<white|dark>.png".
qorvi_add_resources(${QORVI_LAYER} module_mine_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/theme_setting_white.png
  ${CMAKE_CURRENT_LIST_DIR}/assets/images/theme_setting_dark.png)
