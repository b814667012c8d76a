# The title buttons close the route that shows the picker.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_navigator)
