// The prim_* registration calls: each checks its record completely before
// anything is stored, and reports every problem as a Status.
#include <algorithm>
#include <exception>
#include <unordered_set>

#include "builtins.h"
#include "natives.h"
#include "registry.h"

namespace tivok9 {
namespace {

std::u16string text_of(Tag t) { return t ? t->name() : u"(null)"; }

// Runs one registration step, turning whatever it raises into a Status.
template <class F>
Status guarded(F&& step) {
  // A Failure is handed to Status::from, while another standard exception, such as a failed
  // allocation, is reported under kLoad with its own text. An empty Status means success.
  try {
    step();
    return {};
  } catch (const Failure& f) {
    return Status::from(f);
  } catch (const std::exception& e) {
    return Status::failure(code::kLoad, u"Registration failed: " + utf16(e.what()));
  }
}

[[noreturn]] void refuse(std::u16string message) { fail(code::kLoad, std::move(message)); }

// A null pointer and an empty string are both refused, before anything is interned.
Tag required_name(const char16_t* name, std::u16string_view what) {
  if (!name || !*name) refuse(std::u16string(what) + u" has no name");
  return intern(name);
}

bool names_type_or_trait(Tag name) { return find_type(name) || find_trait(name); }

// The trait and everything it imports, directly or through other traits.
void collect_traits(Tag trait, std::vector<Tag>& out) {
  // The check for a trait already listed keeps a trait imported by two routes from appearing
  // twice, and it would also end a cycle of imports.
  if (std::find(out.begin(), out.end(), trait) != out.end()) return;
  out.push_back(trait);
  if (const TraitInfo* info = find_trait(trait))
    for (Tag imported : info->imports) collect_traits(imported, out);
}

// A member x gets the getter 'x' and the setter 'x'=, quotes included, both tied to the same slot.
// The caller must hold the write lock, since add_method does not take it.
void add_member_accessors(const TypeInfo* type, Tag member, int slot) {
  MethodInfo getter;
  getter.owner = type;
  getter.name = intern(u"'" + member->name() + u"'");
  getter.entry = &natives::member_get;
  getter.member_slot = slot;
  MethodInfo setter;
  setter.owner = type;
  setter.name = intern(u"'" + member->name() + u"'=");
  setter.params.push_back({intern(u"value"), intern(u"any"), kRequired});
  setter.entry = &natives::member_set;
  setter.member_slot = slot;
  registry::add_method(std::move(getter));
  registry::add_method(std::move(setter));
}

void register_trait(const TraitRecord* record, const char16_t* doc) {
  if (!record) refuse(u"Trait record is null");
  Tag name = required_name(record->name, u"A trait record");
  std::vector<Tag> imports;
  // The list ends at a null pointer, and a null list means no imports. Each import must be
  // registered already, so a trait cannot import itself.
  for (auto* p = record->imports; p && *p; ++p) {
    Tag imported = intern(*p);
    if (!find_trait(imported))
      refuse(u"Trait " + name->name() + u" imports unknown trait " + imported->name());
    imports.push_back(imported);
  }
  // The lock is taken only once the record has passed its checks. add_trait then tests the name
  // under the lock and returns null if a type or trait has it, so nothing is stored for a refused
  // record.
  auto lock = registry::write_lock();
  TraitInfo* info = registry::add_trait(name);
  if (!info) refuse(u"Cannot register trait " + name->name() + u": the name is already registered");
  info->imports = std::move(imports);
  info->doc = doc ? doc : u"";
}

void register_type(const TypeRecord* record, const char16_t* doc) {
  if (!record) refuse(u"Type record is null");
  Tag name = required_name(record->name, u"A type record");
  const TypeInfo* parent = nullptr;
  if (record->parent) {
    parent = find_type(intern(record->parent));
    if (!parent)
      refuse(u"Type " + name->name() + u" names unknown parent type " + std::u16string(record->parent));
  }
  // The list is flattened here: the named trait and all its imports are stored on the type, so
  // type_satisfies need not follow imports later.
  std::vector<Tag> traits;
  if (record->trait) {
    Tag trait = intern(record->trait);
    if (!find_trait(trait)) refuse(u"Type " + name->name() + u" names unknown trait " + trait->name());
    collect_traits(trait, traits);
  }
  // The upper 16 bits hold the number of data members: counts of 0x00030000 means 3.
  size_t member_count = record->counts >> 16;
  if (member_count && !record->members) refuse(u"Type " + name->name() + u" has no data-member table");
  // Inherited members come first, so each keeps the slot it has in the parent. With two inherited
  // members and one declared here, the new one gets slot 2.
  std::vector<Tag> members = parent ? parent->members : std::vector<Tag>{};
  size_t first_own = members.size();
  for (size_t i = 0; i < member_count; ++i) {
    Tag member = required_name(record->members[i].name, u"A data member of " + name->name());
    // The search covers inherited members as well, so a type cannot declare a member its parent
    // already has.
    if (std::find(members.begin(), members.end(), member) != members.end())
      refuse(u"Type " + name->name() + u" declares the data member " +
             std::u16string(record->members[i].name) + u" twice");
    members.push_back(member);
  }
  auto lock = registry::write_lock();
  TypeInfo* info = registry::add_type(name);
  if (!info) refuse(u"Cannot register type " + name->name() + u": the name is already registered");
  info->parent = parent;
  info->traits = std::move(traits);
  info->members = std::move(members);
  info->doc = doc ? doc : u"";
  // Only the type's own members get accessors; inherited ones already have theirs on the parent,
  // and the slot numbers are the same. The lock taken above is still held, as add_method needs.
  for (size_t slot = first_own; slot < info->members.size(); ++slot)
    add_member_accessors(info, info->members[slot], static_cast<int>(slot));
}

void register_method(const MethodRecord* record, const char16_t* doc) {
  if (!record) refuse(u"Method record is null");
  Tag name = required_name(record->name, u"A method record");
  const TypeInfo* owner = nullptr;
  if (record->owner) {
    owner = find_type(intern(record->owner));
    if (!owner)
      refuse(u"Method " + name->name() + u" names unknown owner type " + std::u16string(record->owner));
  }
  std::u16string label = owner ? owner->name->name() + u"->" + name->name() : name->name();
  if (!record->entry) refuse(u"Method " + label + u" has no entry function");
  // The lower 16 bits of flags hold the visibility and the upper 16 the number of parameters, so
  // 0x00020000 combined with kPublic describes a public method with two parameters.
  auto visibility = static_cast<Visibility>(record->flags & 0xFFFF);
  if (visibility != kPublic && visibility != kProtected && visibility != kPrivate)
    refuse(u"Method " + label + u" has an unknown visibility");
  // Only a method with an owner may be protected or private.
  if (!owner && visibility != kPublic) refuse(u"Free method " + label + u" must be public");
  size_t param_count = record->flags >> 16;
  if (param_count && !record->params) refuse(u"Method " + label + u" has no parameter table");

  MethodInfo info;
  info.owner = owner;
  info.name = name;
  info.visibility = visibility;
  info.entry = record->entry;
  info.doc = doc ? doc : u"";
  // The record's address is kept, not a copy, so the caller's record must live as long as the
  // registered method.
  info.record = record;
  for (size_t i = 0; i < param_count; ++i) {
    const ParamEntry& p = record->params[i];
    Tag param = required_name(p.name, u"A parameter of " + label);
    if (!p.type) refuse(u"Parameter " + param->name() + u" of " + label + u" has no type");
    Tag type = intern(p.type);
    // Parameter types must be registered before the method that names them; a trait is accepted as
    // well as a type.
    if (!names_type_or_trait(type))
      refuse(u"Parameter " + param->name() + u" of " + label + u" names unknown type " + type->name());
    if (p.kind != kRequired && p.kind != kOptional && p.kind != kKeyword)
      refuse(u"Parameter " + param->name() + u" of " + label + u" has an unknown kind");
    info.params.push_back({param, type, static_cast<ParamKind>(p.kind)});
  }
  // Both the rest list and the return type are optional: a null pointer leaves the field of info
  // at its default.
  if (record->rest) info.rest = required_name(record->rest, u"The rest list of " + label);
  if (record->returns) {
    info.returns = intern(record->returns);
    if (!names_type_or_trait(info.returns))
      refuse(u"Method " + label + u" declares unknown return type " + info.returns->name());
  }
  // Nothing here refuses a name that is already taken: another method with the same owner and name
  // is added beside the first.
  auto lock = registry::write_lock();
  registry::add_method(std::move(info));
}

// The tags true and false are handled first because they name values. Built-in types with a zero
// value give that value, other types give a new Object, and a trait is refused with its own
// message.
Value new_value_of(Tag type) {
  if (type == intern(u"true")) return Value::boolean(true);
  if (type == intern(u"false")) return Value::boolean(false);
  const TypeInfo* info = find_type(type);
  if (!info) {
    if (find_trait(type)) refuse(type->name() + u" is a trait: it has no values of its own");
    refuse(u"Unknown type " + type->name());
  }
  if (auto zero = builtins::zero_value(info)) return *zero;
  return Value::object(std::make_shared<Object>(info));
}

}  // namespace

// The place behind out is written only on success; after a failure it keeps what it held.
Status prim_gettag(const char16_t* name, Tag* out) {
  return guarded([&] {
    if (!name || !out) refuse(u"prim_gettag needs a name and a place for the tag");
    *out = intern(name);
  });
}

Status prim_ascopy_name(Interp*, Tag type, Value* out) {
  return guarded([&] {
    if (!type || !out) refuse(u"prim_ascopy_name needs a type name and a place for the value");
    *out = new_value_of(type);
  });
}

// Loads nothing: it succeeds when the name is already a registered type or trait and fails
// otherwise.
Status prim_try_load_symbol(Interp*, Tag name) {
  return guarded([&] {
    if (!name) refuse(u"prim_try_load_symbol needs a name");
    if (!names_type_or_trait(name))
      refuse(u"Unknown type or trait " + text_of(name) + u": nothing defines it");
  });
}

Status prim_register_compiled_trait2(Interp*, const TraitRecord* record, const char16_t* doc) {
  return guarded([&] {
    // The built-in setup must run before the record is handled. A trait without imports makes no
    // lookup that would start it, so it could otherwise be added first and take a name the setup
    // needs.
    registry::ensure_ready();
    register_trait(record, doc);
  });
}

Status prim_register_compiled_type2(Interp*, const TypeRecord* record, const char16_t* doc) {
  return guarded([&] {
    registry::ensure_ready();
    register_type(record, doc);
  });
}

Status prim_register_compiled_method2(Interp*, const MethodRecord* record, const char16_t* doc) {
  return guarded([&] {
    registry::ensure_ready();
    register_method(record, doc);
  });
}

}  // namespace tivok9
