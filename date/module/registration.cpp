// The module run function: makes the imported trait and the parent type
// known, then registers the trait, the type and the methods in table order,
// stopping at the first failure and raising it as the run's outcome.
#include "module/registration.h"

#include "module/method_row.h"
#include "module/records.h"

namespace date_module {

using method_row::kNoDoc;

const RegistrationRow registration_table[] = {
#define METHOD(body, record_name, owner, name, params, rest, returns, visibility, doc) {&rec_##body, doc},
#include "module/methods.def"
#undef METHOD
};
const size_t registration_table_size = std::size(registration_table);

namespace {

void check(const tivok9::Status& status) {
  if (!status.ok()) tivok9::fail(status.code, status.message);
}

}  // namespace

Value run(Interp& in, Frame&) {
  check(init_status());
  check(tivok9::prim_try_load_symbol(&in, names.trait_serializable));
  check(tivok9::prim_register_compiled_trait2(&in, &rec_trait, nullptr));
  check(tivok9::prim_try_load_symbol(&in, names.ucal));
  check(tivok9::prim_register_compiled_type2(&in, &rec_type, type_doc));
  for (const RegistrationRow& row : registration_table)
    check(tivok9::prim_register_compiled_method2(&in, row.record, row.doc));
  return Value();
}

}  // namespace date_module
