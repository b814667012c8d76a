# The order book, its level cells and depth switch, the broker queue and the
# top brokers, and the module title bar.
qorvi_utils_area(handicap DEPS base quotes custom)
