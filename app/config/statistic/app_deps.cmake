target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_statistic qorvi_safe_convert)
