# Sheets and drawers: routes of the window's navigator, sliding on the frame clock.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_navigator qorvi_animation qorvi_frame)
