# The calling-code region list.
qorvi_utils_area(region DEPS base)
