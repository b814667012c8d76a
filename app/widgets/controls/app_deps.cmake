# Pictures of the small controls, addressed as ":/assets/icons/<name>.svg" and
# ":/assets/images/<name>.svg". The export, delete and edit marks are shared by
# the template gallery and the watchlist pages.
set(_widgets_controls_files icons/custom_icon_export.svg icons/custom_icon_delete.svg icons/custom_icon_edit.svg
  images/sort.svg)
list(TRANSFORM _widgets_controls_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/../assets/)
qorvi_add_resources(${QORVI_LAYER} widgets_controls_files PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_controls_files})
