# The current security every window follows, and the watchlist membership
# interface lower areas ask (bound to the watchlist area by the composition root).
qorvi_utils_area(current_stock DEPS base)
