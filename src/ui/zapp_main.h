#pragma once

// The program's start routine: sizes the processing block from the free memory, creates the
// main dialog from template 100 and runs it modally until the user exits. The caller has made a
// kit::Platform current (the Qt back end for the desktop program).
void ZappMain();
