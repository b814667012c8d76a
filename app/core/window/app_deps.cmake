# The window runtime: coroutine helpers, the error guard's window flag and the
# state objects it mirrors between windows.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_async qorvi_error_guard qorvi_state)
