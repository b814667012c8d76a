# The biometric plug-in's client.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_biometric_auth)
