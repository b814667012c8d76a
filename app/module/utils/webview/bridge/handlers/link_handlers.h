// Bridge commands that hand an address to the system's opener. Only what the
// opener's rules allow leaves the application (http/https with a host,
// mailto, tel); anything else answers status 0 and opens nothing.
#pragma once

namespace qorvi::webview {

// open_url, preview_excel, preview_pdf.
void registerLinkHandlers();

}  // namespace qorvi::webview
