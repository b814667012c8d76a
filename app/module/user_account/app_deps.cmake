# The log-off success dialog's picture, ":/assets/images/ipo_commit_success.png".
qorvi_add_resources(${QORVI_LAYER} module_user_account_logout_pictures PREFIX "/" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/assets/images/ipo_commit_success.png)
