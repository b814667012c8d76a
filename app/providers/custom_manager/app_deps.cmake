# The workspace store keeps card records and canvas controllers of the card
# layout engine; it knows card types only through its registry.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_ccview)
