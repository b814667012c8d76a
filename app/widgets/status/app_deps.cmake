# Status views: loads run as tasks, pictures follow the theme.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_async qorvi_frame qorvi_app_theme)

# The pictures of the status views, one per theme, addressed as
# ":/assets/images/<white|dark>/<name>.png".
set(_widgets_status_pictures empty.png empty_no_position.png error_box.png coming_soon.png load_image_fail.png)
set(_widgets_status_files)
foreach(_theme white dark)
  foreach(_picture IN LISTS _widgets_status_pictures)
    list(APPEND _widgets_status_files ${CMAKE_CURRENT_LIST_DIR}/../assets/images/${_theme}/${_picture})
  endforeach()
endforeach()
qorvi_add_resources(${QORVI_LAYER} widgets_status_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_status_files})
