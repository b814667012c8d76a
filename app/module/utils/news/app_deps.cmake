# The news feed: its records and paging state, the feed model with its
# first-page cache, the selection view model of the desktop news page, and
# the painted news lists and rows both news pages place.
qorvi_utils_area(news DEPS base quotes watchlist)
# The day label's calendar per theme, ":/assets/images/<theme>/calendar.svg".
file(GLOB _news_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/images/*/*.svg)
qorvi_add_resources(${QORVI_LAYER} module_news_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_news_pictures})
