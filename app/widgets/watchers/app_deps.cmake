# Watchers: visibility from the window's watcher, reachability from the
# connectivity platform, events from the buses.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_frame qorvi_native_bridge qorvi_streams qorvi_state qorvi_view_model)
