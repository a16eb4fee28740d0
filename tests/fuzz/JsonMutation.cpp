// libFuzzer's custom mutator for the JSON targets (linked into fuzz builds only): half of
// the mutations keep the text valid JSON (JsonMutator), the other half are libFuzzer's own
// byte mutations, which find the reader's syntax faults.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "JsonMutator.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  static fuzz::JsonMutator mutator;
  if (seed % 2 == 0) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (mutator.mutate(text, seed / 2) && text.size() <= maxSize) {
      std::memcpy(data, text.data(), text.size());
      return text.size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
