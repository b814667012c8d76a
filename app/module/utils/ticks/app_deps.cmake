# The tick lists (compact and full), their rows, the tick and statistics
# panel, and (statistics/) the trade statistics records and view model.
qorvi_utils_area(ticks DEPS base quotes)
