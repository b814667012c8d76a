# The news, announcement and research lists of a security and their paged
# list frame (ListViewWrapper).
qorvi_utils_area(news_info DEPS base quotes webview)
