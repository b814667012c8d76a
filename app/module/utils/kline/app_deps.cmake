# The chart settings panel, the indicator pads and the settings builder every
# chart reads.
qorvi_utils_area(kline DEPS base kline_chart quotes)
