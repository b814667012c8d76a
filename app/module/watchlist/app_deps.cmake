# The watchlist pages: group editing, the group-manager window and the group
# management page. Their pictures are ":/assets/icons/<name>.svg".
file(GLOB _watchlist_icons CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/icons/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_watchlist_icons PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_watchlist_icons})
