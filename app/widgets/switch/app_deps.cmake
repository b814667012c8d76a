# The switch's thumb and press reaction run on the frame clock.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_animation qorvi_frame)
