# SVG icons are drawn with QtSvg.
target_link_libraries(${QORVI_LAYER} PUBLIC Qt6::Svg)
