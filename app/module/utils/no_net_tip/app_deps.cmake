# The offline tip.
qorvi_utils_area(no_net_tip DEPS base)
