// Feeds any bytes to the consent store as its file. A stored answer reads back as that
// answer; anything else is no answer and a problem naming the file, and the next answer
// stored replaces it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "TempDirectory.h"
#include "sdk/consent/ConsentStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempDirectory directory("consent");
  consentsdk::ConsentStore store(directory.path() / "consent.json");
  {
    std::ofstream file(store.file(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto found = store.read();
  fuzz::require(found.answer.has_value() == found.problem.empty(),
                "a file there gives an answer or a problem");
  if (!found.answer) {
    fuzz::require(found.problem.find(store.file().string()) != std::string::npos,
                  "the problem names the file");
  }
  const auto answer = found.answer.value_or(consentsdk::ConsentAnswer::Consent);
  fuzz::require(store.write(answer).empty(), "an answer can be stored over any file");
  const auto reread = store.read();
  fuzz::require(reread.answer == answer && reread.problem.empty(), "a stored answer reads back");
  return 0;
}
