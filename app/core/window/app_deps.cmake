# The window runtime: coroutine helpers, the error guard's window flag and the
# state objects it mirrors between windows; window payloads are encoded and
# decoded with the window channel's codec.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_async qorvi_error_guard qorvi_state qorvi_window_payload)
