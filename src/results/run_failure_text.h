#pragma once

#include "engine/run_observer.h"

// The string table's text that tells the user why a run could not go on.
int RunFailureMessage(RunFailure failure);
