# The dial's change runs on the frame clock.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_animation qorvi_frame)
