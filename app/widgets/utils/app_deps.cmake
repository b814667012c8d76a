# Keyboard predicates over the hot-key key model, the caps-lock query and the
# one-dialog-at-a-time guard.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_hot_keys qorvi_keylamp QCoro6::Core)
