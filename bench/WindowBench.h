#pragma once

// Adds the window's operations on the 50,000-patient practice to the BenchTable. Needs the
// application object.
void measureTheWindow();
