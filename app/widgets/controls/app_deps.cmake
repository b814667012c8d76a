# Pictures of the small controls, addressed as ":/assets/icons/<name>.svg" and
# ":/assets/images/<name>.svg".
set(_widgets_controls_files icons/custom_icon_export.svg images/sort.svg)
list(TRANSFORM _widgets_controls_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/../assets/)
qorvi_add_resources(${QORVI_LAYER} widgets_controls_files PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/.. FILES ${_widgets_controls_files})
