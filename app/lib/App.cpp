#include "app/lib/App.h"

namespace kickback {

int RunApp(int, char**) { return 0; }

}  // namespace kickback
