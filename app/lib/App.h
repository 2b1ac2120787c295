// The kickback program: command line, start-up, the frame loop, exit status.
#pragma once

namespace kickback {

int RunApp(int argc, char** argv);

}  // namespace kickback
