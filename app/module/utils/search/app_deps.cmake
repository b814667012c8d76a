# The global search manager.
qorvi_utils_area(search DEPS base quotes)
