// Runs a fuzz target over its corpus, each file once in name order, with every
// answer a call site remembered also searched in full (a difference stops the
// process). With the fast paths on, fails when no answer was checked, as then
// nothing was compared; with them off, sites remember nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "call_site_memory.h"
#include "engine/fast_paths.h"

// Optional in a fuzz target, as in libFuzzer.
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  tivok9::call_sites::set_checking(true);
  bool sites_remember = tivok9::engine::fast_paths_enabled();
  // A target may send the standard streams into a static of its own, gone by
  // the time they are flushed at exit: they are given back before that.
  std::streambuf* out = std::cout.rdbuf();
  std::streambuf* err = std::cerr.rdbuf();
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::ranges::sort(inputs);
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  uint64_t checked = tivok9::call_sites::checked_answers();
  std::printf("%zu inputs, %llu call-site answers checked against the full search\n", inputs.size(),
              static_cast<unsigned long long>(checked));
  return inputs.empty() || (sites_remember && checked == 0) ? 1 : 0;
}
