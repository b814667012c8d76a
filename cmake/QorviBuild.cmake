# Build-wide defaults: C++20, warnings, ccache, hidden symbols.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Symbols keep their default visibility so that the tests can link the whole
# application as one shared library (tests/CMakeLists.txt) instead of a copy in
# every executable; each deliverable still exports only its entry points (its
# house libraries are linked with --exclude-libs). Calls within a library are
# bound and inlined as with hidden symbols.
add_compile_options(-fno-semantic-interposition)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Unity builds: each target's sources compile in batches, which cuts a cold
# build (CI) to a little over half its time. Names local to a file (anonymous namespaces,
# statics) must therefore be unique within their target; a file whose include
# order matters sets SKIP_UNITY_BUILD_INCLUSION.
option(QORVI_UNITY_BUILD "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${QORVI_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

# Folder names to leave out of a development build (work in progress elsewhere).
set(QORVI_EXCLUDE_DIRS "" CACHE STRING "Folders to skip")

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
# Release stays at CMake's -O3: at -O2 several benchmarks (decimal parsing,
# the quote road, catalogue accessors) ran 8 to 90 % slower.

find_program(QORVI_CCACHE ccache)
if(QORVI_CCACHE)
  # ccache caches compilations that use a precompiled header only when told
  # which differences it may ignore.
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" ${QORVI_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
  add_compile_options(-fpch-preprocess)
endif()
# __FILE__ (test macros, logging) and the unity batches name sources by
# absolute path; mapped to paths relative to the checkout, the preprocessed
# text is the same in every clone and ccache serves a fresh clone of a commit
# it has seen. ccache leaves the map options themselves out of its hash.
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")

# lld links the test and bench executables about five times faster than the
# GNU linker; the build falls back to the default linker where it is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" QORVI_HAS_LLD)
if(QORVI_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# All deliverables land side by side so the launcher finds App and keylamp next to itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# qorvi_in_test_runtime(target): a static library of the code under test, linked
# whole into the tests' shared runtime library.
function(qorvi_in_test_runtime target)
  set_property(GLOBAL APPEND PROPERTY QORVI_TEST_RUNTIME_ARCHIVES ${target})
endfunction()

function(qorvi_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# qorvi_add_library(name SOURCES ... [DEPS ...]): a static house library whose
# public headers live under its own folder (included as "<package>/<file>.h").
function(qorvi_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  qorvi_in_test_runtime(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/packages)
  target_link_libraries(${name} PUBLIC qorvi_pch ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_precompile_headers(${name} REUSE_FROM qorvi_pch)
  qorvi_target_defaults(${name})
endfunction()

# qorvi_add_resources(target name PREFIX … BASE … FILES …): resources compiled
# in, written in rcc's first format, which records no file times: the
# generated source is then the same in every checkout and the compiler cache
# serves it.
function(qorvi_add_resources target name)
  qt_add_resources(${target} ${name} ${ARGN} OPTIONS --format-version 1)
endfunction()

# qorvi_target_source_paths(target out): the absolute paths of the sources a
# target lists (generator expressions left out).
function(qorvi_target_source_paths target out)
  get_target_property(_dir ${target} SOURCE_DIR)
  get_target_property(_sources ${target} SOURCES)
  set(_paths)
  foreach(s IN LISTS _sources)
    if(s MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
    list(APPEND _paths ${_abs})
  endforeach()
  set(${out} ${_paths} PARENT_SCOPE)
endfunction()

# qorvi_automoc_where_needed(target...): AUTOMOC stays on only for the targets
# with something for moc (Q_OBJECT, Q_GADGET, Q_NAMESPACE or plug-in metadata)
# in a listed source or in the header beside one, as moc itself looks. Every
# other target would still compile an empty mocs_compilation.cpp against the
# precompiled header, about a second and a half each.
function(qorvi_automoc_where_needed)
  foreach(target IN LISTS ARGN)
    get_target_property(_type ${target} TYPE)
    get_target_property(_imported ${target} IMPORTED)
    if(_imported OR _type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_automoc ${target} AUTOMOC)
    if(NOT _automoc)
      continue()
    endif()
    qorvi_target_source_paths(${target} _sources)
    set(_files)
    foreach(_abs IN LISTS _sources)
      list(APPEND _files ${_abs})
      if(_abs MATCHES "\\.(cpp|cc|cxx)$")
        string(REGEX REPLACE "\\.[a-z]+$" "" _stem ${_abs})
        list(APPEND _files ${_stem}.h ${_stem}_p.h)
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _files)
    set(_needed OFF)
    foreach(f IN LISTS _files)
      if(EXISTS ${f})
        file(STRINGS ${f} _hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA" LIMIT_COUNT 1)
        if(_hits)
          set(_needed ON)
          break()
        endif()
      endif()
    endforeach()
    if(NOT _needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
