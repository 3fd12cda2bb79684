#pragma once

namespace vorelith {

// Builds the shell (the main window showing the embedded page) and runs its event loop on the main
// thread. Ends the process: status 0 once the main window has been destroyed, 101 with the fatal message
// on standard error when start-up fails. Command-line arguments are never read.
[[noreturn]] void run();

}  // namespace vorelith
