#pragma once

// Adds the time from each printing page's print icon to the print dialog shown, through the real
// print path, to the BenchTable. Needs the application object.
void measureThePrintDialog();
