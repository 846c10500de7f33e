/*
 * Answers the free calls args, exit and quit. is_shell_call decides whether a name is handled
 * here, and shell_call then runs it: args returns the script arguments as an array of strings,
 * while exit and quit leave by throwing and return no value.
 */
#include "shell_calls.h"

namespace shell {
namespace {

constexpr int kHighestStatus = 255;

tivok9::Tag args_tag() {
  static const tivok9::Tag tag = tivok9::intern(u"args");
  return tag;
}

bool leaves(tivok9::Tag name) {
  static const tivok9::Tag exit = tivok9::intern(u"exit"), quit = tivok9::intern(u"quit");
  return name == exit || name == quit;
}

bool registered(tivok9::Tag name) { return !tivok9::free_methods(name).empty() || tivok9::find_type(name); }

tivok9::Value arguments_array(const std::vector<std::string>& script_args) {
  std::vector<tivok9::Value> items;
  for (const std::string& arg : script_args) items.push_back(tivok9::Value::string(tivok9::utf16(arg)));
  return tivok9::Value::array(std::move(items));
}

int exit_status(const tivok9::Args& args) {
  // Either no argument or one unnamed integer. The value is read with as_int only once this holds,
  // and exit() gives status 0.
  bool plain =
      args.size() == 0 || (args.size() == 1 && !args[0].keyword && args[0].value.is(tivok9::Kind::Integer));
  int64_t status = args.size() == 1 && plain ? args[0].value.as_int() : 0;
  if (!plain || status < 0 || status > kHighestStatus) {
    tivok9::fail(tivok9::code::kRuntime,
                 u"exit takes no argument or a status from 0 to 255: exit(), exit(3)");
  }
  return static_cast<int>(status);
}

}  // namespace

bool is_shell_call(tivok9::Tag name) { return (name == args_tag() || leaves(name)) && !registered(name); }

std::vector<std::string> shell_call_names() { return {"args", "exit", "quit"}; }

// Expects a name that is_shell_call accepted: whatever is not exit or quit is answered as args.
tivok9::Value shell_call(tivok9::Tag name, const tivok9::Args& args,
                         const std::vector<std::string>& script_args) {
  // exit_status is evaluated before the throw, so exit(300) raises a Failure and no ExitRequest.
  if (leaves(name)) throw ExitRequest{exit_status(args)};
  if (args.size() != 0) tivok9::fail(tivok9::code::kRuntime, u"args() takes no argument");
  return arguments_array(script_args);
}

}  // namespace shell
