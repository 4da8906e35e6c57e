#pragma once

#include "platform/report/ReportLayout.h"

class QPrinter;

namespace report {

// The author that PDF files carry from now on: the signed-in user.
void setDocumentAuthor(const QString& author);

// Writing a laid-out report to a PDF file or a printer; the page keeps the report's orientation.
// A PDF carries its title, the program as its creator and the author set above; its fonts are
// embedded with only the characters it uses.
bool writePdf(const ReportLayout& layout, const PageSettings& page, const QString& path, const QString& title,
              QString* error = nullptr);
bool printLayout(const ReportLayout& layout, const PageSettings& page, QPrinter& printer,
                 const QString& title);

} // namespace report
