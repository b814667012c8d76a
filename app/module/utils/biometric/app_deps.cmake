# The biometric login client.
qorvi_utils_area(biometric DEPS base)
# The biometric plug-in's client.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_biometric_auth)
