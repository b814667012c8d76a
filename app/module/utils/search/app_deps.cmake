# The global search manager, the search records, history, model and result list.
qorvi_utils_area(search DEPS base quotes current_stock webview)
# The fund company's icon of the result list, ":/assets/images/fund_company_icon.png".
qorvi_add_resources(${QORVI_LAYER} module_utils_search_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES ${CMAKE_CURRENT_LIST_DIR}/../assets/images/fund_company_icon.png)
