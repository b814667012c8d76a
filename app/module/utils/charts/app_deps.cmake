# General charts the quote screens embed: line chart, ring pie, sparkline and
# intraday mini chart, tree map.
qorvi_utils_area(charts DEPS base)
