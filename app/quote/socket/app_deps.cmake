# The market sockets: TLS WebSockets that follow the application lifecycle and
# the machine's network reachability.
target_link_libraries(${QORVI_LAYER} PUBLIC Qt6::WebSockets qorvi_app_lifecycle qorvi_native_bridge qorvi_async
                                            qorvi_clock)
