# The market sockets' push messages: every .proto here is compiled by protoc
# into qorvi_quote_proto. Generated headers are included as
# "app/quote/_proto/<market>/<name>.pb.h", and only from .cpp files.
file(GLOB_RECURSE _quote_protos CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.proto)
list(SORT _quote_protos)
set(_quote_proto_out ${CMAKE_BINARY_DIR}/generated)
set(_quote_proto_sources)
foreach(_proto IN LISTS _quote_protos)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_proto})
  string(REGEX REPLACE "\\.proto$" "" _stem ${_rel})
  set(_generated ${_quote_proto_out}/${_stem}.pb.cc ${_quote_proto_out}/${_stem}.pb.h)
  add_custom_command(
    OUTPUT ${_generated}
    COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR} --cpp_out=${_quote_proto_out} ${_proto}
    DEPENDS ${_proto} protobuf::protoc
    COMMENT "Compiling push messages ${_rel}"
    VERBATIM)
  list(APPEND _quote_proto_sources ${_generated})
endforeach()

add_library(qorvi_quote_proto STATIC ${_quote_proto_sources})
qorvi_in_test_runtime(qorvi_quote_proto)
target_include_directories(qorvi_quote_proto PUBLIC ${_quote_proto_out})
target_link_libraries(qorvi_quote_proto PUBLIC protobuf::libprotobuf)
# Generated sources: no moc, and each file keeps its file-level tables to itself.
set_target_properties(qorvi_quote_proto PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)

get_target_property(_quote_layer_type ${QORVI_LAYER} TYPE)
if(_quote_layer_type STREQUAL "INTERFACE_LIBRARY")
  target_link_libraries(${QORVI_LAYER} INTERFACE qorvi_quote_proto)
else()
  target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_quote_proto)
endif()
