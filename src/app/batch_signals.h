#pragma once

// SIGINT and SIGTERM in the batch front end. Until the run has result files waiting to be put
// in place, nothing of the user's has been written, and a signal ends the program at once with
// the interrupted line. Once they wait, a signal only asks the run to stop: it stops at its next
// drain (a write waiting for a pipe's reader gives up), removes its temporary files and ends
// with the same line. Either way the exit status is 128 plus the signal's number (130, 143).

// Installs the handlers; the programs' main does this, tests of the run do not.
void InstallInterruptHandlers();
// Whether result files are being written, so that a signal must wait for the run to clean up.
void SetResultsPending(bool pending);
// The signal that asked the run to stop, 0 when none did.
int InterruptSignal();
// The one line told on standard error, and the exit status, of an interrupted run.
const char* InterruptedLine();
int InterruptedStatus(int signal);
