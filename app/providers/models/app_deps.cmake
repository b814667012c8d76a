# The records each keep a file-local textOrNull; compiled on its own, user.cpp
# never shares a unity batch with account.cpp whatever files land beside them.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/user.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
