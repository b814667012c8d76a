# The market-data HTTP adapters and fetchers: price steps in decimals, chunk
# requests awaited together.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_decimal qorvi_async)
