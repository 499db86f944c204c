#pragma once

struct PrintSettings;
struct PrintedImagingReport;

// The imaging report placed by the practice's print settings, "IMG0001.pdf": sheet 1 carries the
// items its tags name (Var_img_etiquetas), and a sheet 2, present while Var_img_etiquetas2 is not
// empty, the items of those tags at the same places. The items are the patient with its label,
// the date with its label, the title, the report text, the physician, the signature caption and
// the ten pictures, each in its own frame. No header, logo, rule or footer in any letterhead
// mode; in mode "M" page 1 of "formato_carta.pdf" lies under sheet 1 alone.
namespace CoordinateImagingLayout {

void print(const PrintedImagingReport& report, const PrintSettings& placement, bool showPrintDialog);

} // namespace CoordinateImagingLayout
