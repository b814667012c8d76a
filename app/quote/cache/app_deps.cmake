# The quote cache follows the application lifecycle and announces changed symbols on a stream.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_lifecycle qorvi_streams)
