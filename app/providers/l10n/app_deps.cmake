# Localisation: the catalogue files in l10n_data/ are turned into the accessor
# header and the catalogue tables at build time (tools/l10n_gen).
target_link_libraries(${QORVI_LAYER} PUBLIC qorvi_storage qorvi_streams qorvi_state qorvi_json qorvi_dynamic_i18n)

set(_l10n_data_dir ${CMAKE_CURRENT_LIST_DIR}/l10n_data)
# The master catalogue (simplified Chinese) comes first.
set(_l10n_arb ${_l10n_data_dir}/intl_zh_CN.arb ${_l10n_data_dir}/intl_zh_HK.arb ${_l10n_data_dir}/intl_en_US.arb)
set(_l10n_out ${CMAKE_BINARY_DIR}/generated/app/providers/l10n/generated)
set(_l10n_outputs
  ${_l10n_out}/l10n_msg.h
  ${_l10n_out}/l10n.h
  ${_l10n_out}/l10n_tables.cpp
  ${_l10n_out}/intl/messages_zh_CN.cpp
  ${_l10n_out}/intl/messages_zh_HK.cpp
  ${_l10n_out}/intl/messages_en_US.cpp)
# Each catalogue file names its tables alike: never in one unity batch.
set_source_files_properties(${_l10n_outputs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
add_custom_command(
  OUTPUT ${_l10n_outputs}
  COMMAND qorvi_l10n_gen ${_l10n_out} ${_l10n_arb}
  DEPENDS qorvi_l10n_gen ${_l10n_arb}
  COMMENT "Generating localisation accessors and catalogues"
  VERBATIM)
add_custom_target(qorvi_l10n_generated DEPENDS ${_l10n_outputs})
target_sources(${QORVI_LAYER} PRIVATE ${_l10n_outputs})
# Generated before anything of the app is compiled or moc'ed.
add_dependencies(${QORVI_LAYER} qorvi_l10n_generated)
set_property(TARGET ${QORVI_LAYER} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS qorvi_l10n_generated)
target_include_directories(${QORVI_LAYER} PUBLIC ${CMAKE_BINARY_DIR}/generated)
# Tests read the catalogue files themselves.
set(QORVI_L10N_DATA_DIR ${_l10n_data_dir} CACHE INTERNAL "Catalogue files of the localisation")
