# Dialogs: routes of the window's navigator, taking colours from the theme.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_navigator qorvi_app_theme qorvi_frame qorvi_async)

# The type icons and the close mark of the page dialogs, addressed as
# ":/assets/images/<name>.svg" and ":/assets/icons/<name>.svg".
qorvi_add_resources(${QORVI_LAYER} widgets_dialog_icons PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/../assets/images/yichang.svg
    ${CMAKE_CURRENT_LIST_DIR}/../assets/images/yiwen.svg
    ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/dialog_close.svg)
