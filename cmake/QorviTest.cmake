# qorvi_add_test(name SOURCES ... [DEPS ...] [XVFB] [OWN_EXECUTABLE] [OWN_PROGRAM] [LABELS ...] [TIMEOUT s])
# One CTest entry. The tests of one folder share one GoogleTest executable
# (`<folder path>_tests`, compiled as a single unity source, so two files that
# define one name clash at compile time rather than at run time); each entry
# runs only the suites its own sources define, in a process of its own, under
# an application name of its own (its data folders stay apart as before).
# A folder whose tests' file-local names would clash in one unity source sets
# QORVI_TESTS_APART: each of its tests then compiles as a unity source of its
# own (still one executable).
# XVFB tests and OWN_EXECUTABLE ones (a test whose target is customised by
# name: definitions, include folders, dependencies) join the folder's
# executable too: `name` is then a target that only holds those settings
# (never built), and at the end of the folder its sources are compiled into
# the folder's unity source with its definitions around them
# (_qorvi_join_held_tests). A held target with UNITY_BUILD OFF keeps each of
# its files a unit of its own. OWN_PROGRAM: an executable named after the
# test, for one that must not share a program with the folder's others.
# Widget tests run offscreen; XVFB tests run under an X server of their own
# (tests/support/xvfb_test_run), never the caller's display. Each entry has a
# private home (see qorvi_test_environment).
# The browser runtime refuses to start as root with its sandbox, and has no GPU here.
# Test sources compile at -O1: the code under test is the libraries', at -O3,
# and a test's own code compiles a fifth faster without losing anything.
function(qorvi_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
endfunction()

# An unset TZ makes the C library stat /etc/localtime on every local-time
# conversion (hundreds of thousands in a simulator's busy test); naming the
# same zone file lets it read the zone once.
set(_qorvi_test_env "QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu;TZ=:/etc/localtime")
# Under ThreadSanitizer every entry reads the suppressions for Qt's own
# libraries (cmake/tsan.supp says why each is there), reports every race
# rather than stopping at the first, and fails when it reported one. Tests
# that start a peer program fork a process with threads; the child only execs
# (die_after_fork=0 lets it).
# QORVI_TSAN_OPTIONS adds options, such as log_path=/tmp/tsan.
set(QORVI_TSAN_OPTIONS "" CACHE STRING "Further ThreadSanitizer options for the tests")
if(QORVI_SANITIZE STREQUAL "thread")
  string(JOIN " " _qorvi_tsan "suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp" halt_on_error=0
    second_deadlock_stack=1 die_after_fork=0 ${QORVI_TSAN_OPTIONS})
  list(APPEND _qorvi_test_env "TSAN_OPTIONS=${_qorvi_tsan}")
endif()

# Every test entry runs with a home of its own under the build tree, made
# afresh by the test main before anything reads it, so neither the entry nor
# the real `qorvi` children it starts (they inherit it) ever touch the user's
# settings and data. `out` gets the environment entries for `name`, the
# application name included.
function(qorvi_test_environment name out)
  set(_home ${PROJECT_BINARY_DIR}/test-homes/${name})
  set(${out}
    "QORVI_TEST_NAME=${name};QORVI_TEST_HOME=${_home};HOME=${_home};XDG_DATA_HOME=${_home}/.local/share;XDG_CONFIG_HOME=${_home}/.config;XDG_CACHE_HOME=${_home}/.cache"
    PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY QORVI_TEST_NAMES ${name})
endfunction()

# The real home's data, settings and cache folders of the application and of
# every test entry are recorded before the tests and compared after them
# (tests/CMakeLists.txt adds the two entries); every entry requires it.
set(QORVI_REAL_HOME_FIXTURE real_home_untouched)

function(_qorvi_new_test_executable name)
  add_executable(${name})
  target_link_libraries(${name} PRIVATE qorvi_test_runtime qorvi_test_main)
  target_precompile_headers(${name} REUSE_FROM qorvi_test_pch)
  qorvi_target_defaults(${name})
  qorvi_test_optimisation(${name})
endfunction()

# The GoogleTest suites `sources` define, as a filter matching them and their
# typed and parameterised instances.
function(_qorvi_test_suites out_suites)
  set(_suites)
  foreach(src IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE _abs)
    file(READ ${_abs} _text)
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*"
      _hits "${_text}")
    foreach(hit IN LISTS _hits)
      string(REGEX REPLACE ".*\\([ \t\r\n]*" "" _suite "${hit}")
      list(APPEND _suites ${_suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _suites)
  set(${out_suites} ${_suites} PARENT_SCOPE)
endfunction()

# The executable the tests of the current folder share, made on first use.
function(_qorvi_folder_executable out)
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _exe "${_folder}_tests")
  if(NOT TARGET ${_exe})
    _qorvi_new_test_executable(${_exe})
    if(QORVI_TESTS_APART)
      set_target_properties(${_exe} PROPERTIES UNITY_BUILD_MODE GROUP)
    else()
      set_target_properties(${_exe} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
    endif()
  endif()
  set(${out} ${_exe} PARENT_SCOPE)
endfunction()

# The suites of `name`'s sources, claimed for it in the folder, as the
# gtest filter that selects them.
function(_qorvi_claim_suites name out_filter)
  _qorvi_test_suites(_suites ${ARGN})
  if(NOT _suites)
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: test ${name} defines no GoogleTest suite its entry could select")
  endif()
  set(_filter)
  foreach(suite IN LISTS _suites)
    get_property(_owner DIRECTORY PROPERTY QORVI_TEST_SUITE_${suite})
    if(_owner AND NOT _owner STREQUAL name)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: suite ${suite} of test ${name} is also a suite of ${_owner}, "
        "which shares the folder's executable: rename one")
    endif()
    set_property(DIRECTORY PROPERTY QORVI_TEST_SUITE_${suite} ${name})
    list(APPEND _filter "${suite}.*" "${suite}/*" "*/${suite}.*" "*/${suite}/*")
  endforeach()
  list(JOIN _filter ":" _filter)
  set(${out_filter} ${_filter} PARENT_SCOPE)
endfunction()

function(qorvi_add_test name)
  cmake_parse_arguments(ARG "XVFB;OWN_EXECUTABLE;OWN_PROGRAM" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # A limit catches a test that hangs, not a slow one: with twice as many jobs
  # as cores (and a cold cache beside them) a test runs up to a few times
  # slower than alone, so each limit is twice what the test needs when alone.
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 2")
  qorvi_test_environment(${name} _home_env)
  set(_env "${_qorvi_test_env};${_home_env}")
  if(ARG_OWN_PROGRAM)
    # What the folder's other tests install for their whole program (a global
    # test environment) would change this one: an executable of its own.
    _qorvi_new_test_executable(${name})
    target_sources(${name} PRIVATE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set(_exe ${name})
    set(_filter "*")
  else()
    _qorvi_folder_executable(_exe)
    target_link_libraries(${_exe} PRIVATE ${ARG_DEPS})
    _qorvi_claim_suites(${name} _filter ${ARG_SOURCES})
  endif()
  if(ARG_OWN_PROGRAM)
  elseif(ARG_XVFB OR ARG_OWN_EXECUTABLE)
    # The folder customises `name` after this call: a target that holds what
    # it sets, read back when the folder ends.
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
    set_target_properties(${name} PROPERTIES QORVI_HELD_SOURCES "${ARG_SOURCES}" AUTOMOC OFF)
    get_property(_held DIRECTORY PROPERTY QORVI_HELD_TESTS)
    if(NOT _held)
      cmake_language(EVAL CODE "cmake_language(DEFER CALL _qorvi_join_held_tests [[${_exe}]])")
    endif()
    set_property(DIRECTORY APPEND PROPERTY QORVI_HELD_TESTS ${name})
  else()
    if(QORVI_TESTS_APART)
      set_source_files_properties(${ARG_SOURCES} PROPERTIES UNITY_GROUP ${name})
    endif()
    target_sources(${_exe} PRIVATE ${ARG_SOURCES})
  endif()
  set(_command $<TARGET_FILE:${_exe}> --gtest_filter=${_filter})
  set_property(GLOBAL PROPERTY QORVI_TEST_EXECUTABLE_${name} ${_exe})
  if(ARG_XVFB)
    # A deferred call reads its arguments when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _qorvi_x11_lane [[${name}]])")
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/xvfb_test_run ${_command})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${_env}")
  else()
    add_test(NAME ${name} COMMAND ${_command})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${_env}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
    FIXTURES_REQUIRED ${QORVI_REAL_HOME_FIXTURE})
endfunction()

# Whether `file` includes the X11 headers, whose macros (None, Bool, KeyPress,
# Status…) break the files after it in one unit.
function(_qorvi_includes_x11 file out)
  file(STRINGS ${file} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](X11/|support/x11_stacking\\.h|x11_stacking\\.h)" LIMIT_COUNT 1)
  if(_hits)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Folds the tests held by qorvi_add_test into the folder's executable `exe`:
# their links, include folders and dependencies go to it, and their sources
# into one generated file that it compiles in its unity source, each file
# between its own test's definitions (#define before, #undef after). A file
# that includes X11 (whose names and macros clash with the folder's), one set
# SKIP_UNITY_BUILD_INCLUSION and the files of a held target with UNITY_BUILD
# OFF compile as units of their own, the definitions on the command line.
function(_qorvi_join_held_tests exe)
  get_property(_held DIRECTORY PROPERTY QORVI_HELD_TESTS)
  get_target_property(_exe_sources ${exe} SOURCES)
  set(_seen)
  foreach(s IN LISTS _exe_sources)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE _abs)
    list(APPEND _seen ${_abs})
  endforeach()
  set(_text "/* generated by qorvi_add_test: the folder's real-window and own-executable tests */\n")
  set(_listed)
  foreach(name IN LISTS _held)
    get_target_property(_sources ${name} QORVI_HELD_SOURCES)
    get_target_property(_defs ${name} COMPILE_DEFINITIONS)
    get_target_property(_dirs ${name} INCLUDE_DIRECTORIES)
    get_target_property(_links ${name} LINK_LIBRARIES)
    get_target_property(_deps ${name} MANUALLY_ADDED_DEPENDENCIES)
    get_target_property(_unity ${name} UNITY_BUILD)
    if(_dirs)
      target_include_directories(${exe} PRIVATE ${_dirs})
    endif()
    if(_links)
      target_link_libraries(${exe} PRIVATE ${_links})
    endif()
    if(_deps)
      add_dependencies(${exe} ${_deps})
    endif()
    if(NOT _defs)
      set(_defs)
    endif()
    set(_define)
    set(_undef)
    foreach(d IN LISTS _defs)
      if(d MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
        string(APPEND _define "#define ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
        string(APPEND _undef "#undef ${CMAKE_MATCH_1}\n")
      elseif(d MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        string(APPEND _define "#define ${d} 1\n")
        string(APPEND _undef "#undef ${d}\n")
      else()
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: test ${name}: definition '${d}' cannot be joined")
      endif()
    endforeach()
    foreach(s IN LISTS _sources)
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE _abs)
      if(_abs IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen ${_abs})
      if(NOT _abs MATCHES "\\.(cpp|cc|cxx)$")
        target_sources(${exe} PRIVATE ${_abs})
        continue()
      endif()
      _qorvi_includes_x11(${_abs} _x11)
      get_source_file_property(_skip ${_abs} SKIP_UNITY_BUILD_INCLUSION)
      if(NOT _unity OR _skip OR _x11)
        target_sources(${exe} PRIVATE ${_abs})
        set_source_files_properties(${_abs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON COMPILE_DEFINITIONS "${_defs}")
      else()
        string(APPEND _text "${_define}#include \"${_abs}\"\n${_undef}")
        list(APPEND _listed ${_abs})
      endif()
    endforeach()
  endforeach()
  if(NOT _listed)
    return()
  endif()
  # The files stay listed (for the layering manifest and editors) but compile
  # only through the generated one.
  target_sources(${exe} PRIVATE ${_listed})
  set_source_files_properties(${_listed} PROPERTIES HEADER_FILE_ONLY ON SKIP_UNITY_BUILD_INCLUSION ON)
  set(_joined ${CMAKE_CURRENT_BINARY_DIR}/${exe}_held_tests.cpp)
  file(GENERATE OUTPUT ${_joined} CONTENT "${_text}")
  target_sources(${exe} PRIVATE ${_joined})
  if(QORVI_TESTS_APART)
    set_source_files_properties(${_joined} PROPERTIES UNITY_GROUP held_tests)
  endif()
endfunction()

# Real-window tests that send keys take the `xserver_keyboard` lock (their
# folder sets it after adding them). Each runs under an X server of its own,
# so what the lock guards is how many type at once on a loaded machine, not
# the server: the holders are dealt round-robin into QORVI_X11_LANES locks of
# their own, and that many run at once instead of one. Called at the end of
# the test's folder, once its properties are set.
set(QORVI_X11_LANES 3 CACHE STRING "Real-window tests that send keys run at most this many at once")
function(_qorvi_x11_lane name)
  get_test_property(${name} RESOURCE_LOCK _locks)
  if(NOT _locks OR NOT "xserver_keyboard" IN_LIST _locks OR QORVI_X11_LANES LESS 2)
    return()
  endif()
  get_property(_dealt GLOBAL PROPERTY QORVI_X11_LANES_DEALT)
  if(NOT _dealt)
    set(_dealt 0)
  endif()
  math(EXPR _lane "${_dealt} % ${QORVI_X11_LANES}")
  math(EXPR _dealt "${_dealt} + 1")
  set_property(GLOBAL PROPERTY QORVI_X11_LANES_DEALT ${_dealt})
  list(TRANSFORM _locks REPLACE "^xserver_keyboard$" "xserver_keyboard_${_lane}")
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${_locks}")
endfunction()

# qorvi_test_target_of(test out): the executable target that runs `test`, for
# a further CTest entry over some of its suites (another environment).
function(qorvi_test_target_of test out)
  get_property(_exe GLOBAL PROPERTY QORVI_TEST_EXECUTABLE_${test})
  if(NOT _exe)
    message(FATAL_ERROR "qorvi_test_target_of: no test ${test}")
  endif()
  set(${out} ${_exe} PARENT_SCOPE)
endfunction()

# qorvi_add_probe_app(name SOURCES ...)
# A scripted App library that tests load into real `qorvi` windows through
# QORVI_APP_LIBRARY; support/probe_app.h gives its entry point.
function(qorvi_add_probe_app name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  # The application comes from the tests' shared runtime, linked first as in
  # every test executable, instead of a static copy of it in each probe.
  target_link_libraries(${name} PRIVATE qorvi_test_runtime qorvi_app)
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
