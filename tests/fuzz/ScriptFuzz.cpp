// Console commands into the expression parser and interpreter: whatever is
// typed gives a value or the project's error, never a crash, a hang or
// another exception type. The first byte picks the parser's switches.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"
#include "platform/script/Interp.h"
#include "platform/script/Parser.h"
#include "tests/fuzz/FuzzSupport.h"

using platform::rt::make;
using platform::rt::Value;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  if (size == 0) return 0;
  auto parser = make<platform::script::Parser>();
  parser->allowJSON = (data[0] & 1) != 0;
  parser->allowTypes = (data[0] & 2) != 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto interp = make<platform::script::Interp>();
  auto inner = platform::rt::Record::of({{"x", Value(1.5)}, {"name", Value("drum")}});
  interp->variables->set("obj", Value(platform::rt::Record::of({{"inner", Value(inner)}, {"n", Value(3)}})));
  interp->variables->set("arr", Value(platform::rt::Array::of({Value(1), Value("two"), Value()})));
  interp->variables->set("text", Value("hello"));
  interp->variables->set("echo", Value(platform::rt::Callable::dynamic(
                                     [](std::span<const Value> args) { return args.empty() ? Value() : args[0]; })));
  try {
    Value v = interp->expr(parser->parseString(text));
    (void)v.toString();
  } catch (const platform::rt::Error&) {
  }
  return 0;
}
