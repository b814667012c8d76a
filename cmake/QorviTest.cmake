# qorvi_add_test(name SOURCES ... [DEPS ...] [XVFB] [LABELS ...] [TIMEOUT s])
# One GoogleTest executable, one CTest entry. Widget tests run offscreen; XVFB
# tests run under their own xvfb-run so they never use the caller's display.
# The browser runtime refuses to start as root with its sandbox, and has no GPU here.
set(_qorvi_test_env "QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")

function(qorvi_add_test name)
  cmake_parse_arguments(ARG "XVFB" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qorvi_test_main ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM qorvi_pch)
  qorvi_target_defaults(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_XVFB)
    add_test(NAME ${name}
      COMMAND xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${_qorvi_test_env}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${_qorvi_test_env}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# qorvi_add_probe_app(name SOURCES ...)
# A scripted App library that tests load into real `qorvi` windows through
# QORVI_APP_LIBRARY; support/probe_app.h gives its entry point.
function(qorvi_add_probe_app name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qorvi_app)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name} REUSE_FROM qorvi_pch)
  qorvi_target_defaults(${name})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(qorvi_add_subdirectories)
  file(GLOB _dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _dirs)
  foreach(dir IN LISTS _dirs)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt AND NOT dir IN_LIST QORVI_EXCLUDE_DIRS)
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
      if(_rel IN_LIST QORVI_EXCLUDE_DIRS)
        continue()
      endif()
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
