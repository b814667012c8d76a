# The service's configuration errors go to the error guard.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_error_guard qorvi_clock)
