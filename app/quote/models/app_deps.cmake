# Quote models are kept in the key-value boxes through type adapters.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_storage qorvi_safe_convert qorvi_json)
