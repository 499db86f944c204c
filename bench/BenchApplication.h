#pragma once

// Makes the application object the window benchmarks need (offscreen unless a platform is set),
// once; false when another benchmark made one first that is not an App.
bool ensureApplication();
