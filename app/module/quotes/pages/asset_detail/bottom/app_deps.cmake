# The detail page's bottom-bar pictures, ":/assets/icons/<name>.svg".
file(GLOB _asset_detail_bottom_icons CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_quotes_asset_detail_bottom_icons PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_asset_detail_bottom_icons})
