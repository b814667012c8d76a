# Sharing: the platform's share channels and the thumbnail sent with a link,
# addressed as ":/assets/icons/share_icon.png".
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_share qorvi_navigator qorvi_async)
qorvi_add_resources(${QORVI_LAYER} widgets_share_icons PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES ${CMAKE_CURRENT_LIST_DIR}/../assets/icons/share_icon.png)
