# Captures wait on the injectable clock and read the provider tree.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_state qorvi_async qorvi_clock)
