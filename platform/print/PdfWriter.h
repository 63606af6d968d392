#pragma once
// Writes a Document as a PDF file (libharu): one PDF page per page, texts in the standard
// Helvetica (Courier for monospaced fonts) with the Windows-1252 encoding, so Portuguese texts
// keep their accents; characters outside it print as '?'.

#include <filesystem>

#include "platform/print/Page.h"

namespace print {

// Writes `document` to `file`, replacing it. Throws PrintError naming the file and libharu's
// error code. A document without pages gives one empty page (a PDF needs one).
void writePdf(const Document& document, const std::filesystem::path& file);

}  // namespace print
