# The message centre skips its fetches while the application is in the background.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_app_lifecycle)
