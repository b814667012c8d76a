# The K-line painting engine: bars, layout, the main and indicator renderers,
# their text caches, chart theme and number formats.
qorvi_utils_area(kline_chart DEPS base quotes)
