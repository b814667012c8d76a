# The order book, its level cells and depth switch, the broker queue and the
# top brokers, the module title bar, and (fund/) the capital distribution and
# the day's fund flows.
qorvi_utils_area(handicap DEPS base quotes charts custom)
