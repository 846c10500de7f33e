// The trait and type records, and the method records made from the rows of
// the method list.
#include "module/records.h"

#include <array>

#include "module/bodies.h"
#include "module/method_row.h"

using namespace date_module::method_row;
using tivok9::member_counts;
using tivok9::MemberEntry;
using tivok9::method_flags;
using tivok9::MethodRecord;
using tivok9::ParamEntry;
namespace body = date_module::body;

namespace {
// The closing null ends the list, as the trait record holds no count; a new import goes before it.
// run() loads trait_serializable before it registers this trait.
const char16_t* const trait_imports[] = {u"trait_serializable", nullptr};
// The number of entries is given by hand in rec_type as member_counts(2), so change both together.
const MemberEntry data_members[] = {{u"clear", 0, 0, 0}, {u"format", 0, 0, 0}};

// A method record; it points to no parameter table when there are no entries.
template <size_t N>
constexpr MethodRecord method_record(const char16_t* owner, const char16_t* name, const char16_t* rest,
                                     const char16_t* returns, tivok9::MethodFn body,
                                     tivok9::Visibility visibility, const std::array<ParamEntry, N>& params) {
  // The record keeps a pointer into params, so the array must outlive it. For N = 0 null is
  // written out, because data() of an empty array need not be null.
  return {owner, name, rest, returns, body, method_flags(N, visibility), N == 0 ? nullptr : params.data(), 0};
}
}  // namespace

DATE_EXPORTED const tivok9::TraitRecord rec_trait __asm__("trait.$$trait.date") = {u"$$trait.date",
                                                                                   trait_imports};
// Names its parent and trait by text only, so run() must load ucal and register the trait first.
DATE_EXPORTED const tivok9::TypeRecord rec_type __asm__("type.date") = {
    u"date", u"ucal", u"$$trait.date", member_counts(2), data_members, 0};

// This is the copy run() registers; docs::type holds the same text.
const char16_t* const date_module::type_doc =
    u"/**!\n"
    u"\tDate is a type which represents a date/time.\n"
    u"\t\n"
    u"\tThe date type is used to parse and format date/time strings and to perform\n"
    u"\tdate/time calcluations.  Dates can automatically parse many common date/time\n"
    u"\tformats.  Dates support standard math operations.\n"
    u"\t\n"
    u"**/";

// The parameter array comes first and has static storage, so its address can go into a constant
// record. Both names are built from body_name, so two rows with the same body would clash.
#define METHOD(body_name, record_name, owner, name, param_table, rest, returns, visibility, doc) \
  namespace {                                                                                    \
  constexpr auto params_##body_name = param_table;                                               \
  }                                                                                              \
  DATE_METHOD_RECORD(rec_##body_name, record_name) =                                             \
      method_record(owner, name, rest, returns, &body::body_name, visibility, params_##body_name);
#include "module/methods.def"
#undef METHOD
