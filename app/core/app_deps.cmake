# Libraries and assets of the application core.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_safe_convert qorvi_app_core qorvi_utils qorvi_clock Qt6::Svg)
# Screen models and loadable parts build on the screen-state framework.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_view_model)

# Market and currency badge images, addressed as ":/assets/images/<name>.svg".
file(GLOB _core_badge_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*.svg)
qorvi_add_resources(${QORVI_LAYER} core_badge_images PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR} FILES ${_core_badge_images})

# Hot keys: the registry, the native channel and the listening components.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_hot_keys qorvi_storage qorvi_async)

# The application controller: the window's navigator and its path router.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_navigator qorvi_streams)
# Development builds let links open the developer pages (tools, examples).
option(QORVI_DEVELOPMENT_ROUTES "Links may open the pages meant for developers" OFF)
if(QORVI_DEVELOPMENT_ROUTES)
  target_compile_definitions(${QORVI_LAYER} PUBLIC QORVI_DEVELOPMENT_ROUTES)
endif()

# Broker requests keep a stack excerpt as raw frames and name them through
# gcc's libbacktrace (as the error guard does) only when it is read.
set(_stack_excerpt ${CMAKE_CURRENT_LIST_DIR}/utils/request/stack_trace_interceptor.cpp)
set_source_files_properties(${_stack_excerpt} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
if(QORVI_LIBBACKTRACE)
  set_source_files_properties(${_stack_excerpt} PROPERTIES COMPILE_DEFINITIONS BOOST_STACKTRACE_USE_BACKTRACE)
  target_link_libraries(${QORVI_LAYER} PRIVATE ${QORVI_LIBBACKTRACE})
else()
  set_source_files_properties(${_stack_excerpt} PROPERTIES COMPILE_DEFINITIONS BOOST_STACKTRACE_USE_ADDR2LINE)
endif()
target_link_libraries(${QORVI_LAYER} PRIVATE Boost::boost ${CMAKE_DL_LIBS})
# Request signing and password encryption for the header step.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_security)
# The broker clients' response cache.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_response_cache)
# The engine's credential store (keychain), held once per process.
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_secure_store)

# The push-message channel: MQTT 3.1 through libmosquitto.
if(NOT TARGET PkgConfig::MOSQUITTO)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MOSQUITTO REQUIRED IMPORTED_TARGET GLOBAL libmosquitto)
endif()
target_link_libraries(${QORVI_LAYER} PRIVATE PkgConfig::MOSQUITTO)

# Short pinyin of names (utils/pinyin): ICU's Han-Latin transliterator.
pkg_check_modules(QORVI_ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
target_link_libraries(${QORVI_LAYER} PRIVATE PkgConfig::QORVI_ICU)
