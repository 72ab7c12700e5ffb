#pragma once
// The machine code of the libraries that starting the graphics driver ran once.
namespace app {

// Lets go of the pages of executable code mapped from files that the process has read so far:
// opening the window runs the shader compiler's start-up through tens of megabytes of its
// library that drawing never runs again. The code stays in the system's file cache, and any of
// it that runs again is mapped back at its first use. Returns the number of mappings let go of.
int release_loaded_code();

}  // namespace app
