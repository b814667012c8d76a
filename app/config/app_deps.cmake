# Environment and host settings: the build fixes the server environment the
# application starts in; addresses follow Settings::env() from there.
set(QORVI_CURRENT_ENV "prod" CACHE STRING "Server environment of this build: dev, mock, sit, uat or prod")
set_property(CACHE QORVI_CURRENT_ENV PROPERTY STRINGS dev mock sit uat prod)
if(NOT QORVI_CURRENT_ENV MATCHES "^(dev|mock|sit|uat|prod)$")
  message(FATAL_ERROR "QORVI_CURRENT_ENV must be one of dev, mock, sit, uat, prod (is \"${QORVI_CURRENT_ENV}\")")
endif()
# Only the one file that defines CURRENT_ENV sees the setting, so changing it
# recompiles that file alone.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/env.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS QORVI_CURRENT_ENV=${QORVI_CURRENT_ENV})
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_native_bridge qorvi_share qorvi_state qorvi_clock)
