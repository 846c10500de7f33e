// The module's two exported entry points, and the version it was built as.
#include "module/record.h"
#include "module/registration.h"

DATE_EXPORTED void tivok9_module_init() { date_module::init_host(); }

DATE_EXPORTED tivok9::MethodFn tivok9_get_run_func() { return &date_module::run; }

DATE_EXPORTED const char* tivok9_module_version() { return TIVOK9_VERSION; }
