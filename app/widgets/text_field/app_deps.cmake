# The Caps Lock watch asks the keylamp plug-in.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_keylamp qorvi_async)
