#pragma once

#include <string>

// "Cannot create /a/b/KORMIDEX.OUT: permission denied in /a/b." for a result file that the
// system would not make: its name, the system's reason for `error` (an errno value) and the
// folder it was to be made in, which is what the user has to change.
std::string CannotCreateText(const std::string& name, int error);
