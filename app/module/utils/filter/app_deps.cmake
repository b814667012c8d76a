# Filter controls of the list pages.
qorvi_utils_area(filter DEPS base)
