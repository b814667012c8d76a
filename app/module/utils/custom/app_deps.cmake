# The host interfaces through which panels of other areas serve a workspace
# card (the workspace itself is the feature module app/module/custom).
qorvi_utils_area(custom DEPS base)
