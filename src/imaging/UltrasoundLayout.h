#pragma once

struct PrintedImagingReport;

// The ultrasound report, "IMG003.pdf", two pages. Page 1 in the imaging frame's letterhead: the
// patient, the date and the heading "ULTRASONIDO" (just under the header rule in mode "C", lower
// in the others), the clinical diagnosis, the ultrasound diagnosis and the sonographic
// description at fixed places, and the signature caption; no print setting or tag is read. Page 2
// is a plain page with the ten pictures in a fixed grid.
namespace UltrasoundLayout {

void print(const PrintedImagingReport& report, bool showPrintDialog);

} // namespace UltrasoundLayout
