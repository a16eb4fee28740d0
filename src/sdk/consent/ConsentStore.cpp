/*
 * Keeps the consent answer as a JSON object with one member, holding a mutex through each read,
 * write and erase. Faults are handed back as text for the caller to log, and an empty text means
 * there was none.
 */
#include "sdk/consent/ConsentStore.h"

#include <nlohmann/json.hpp>

namespace consentsdk {
namespace {

std::optional<ConsentAnswer> answerIn(const std::string& text) {
  // Without exceptions: any fault, a number out of range included, is simply no answer.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  // The checks run left to right, so the member is looked up only in an object and read only as a
  // string; {"answer": 1} gives no answer.
  if (!json.is_object() || !json.contains("answer") || !json["answer"].is_string()) return {};
  return answerNamed(json["answer"].get<std::string>());
}

}  // namespace

ConsentStore::Found ConsentStore::read() {
  const std::lock_guard lock(mutex_);
  engine::SaveFile::Contents contents = file_.read();
  std::string problem = std::move(contents.problem);
  if (contents.text) {
    if (const auto answer = answerIn(*contents.text)) return {answer, {}};
    file_.reject();
    problem =
        "is not a stored consent answer (expected {\"answer\": \"consent\"} or {\"answer\": "
        "\"refuse\"})";
  }
  // Reached with an empty problem only when there was no text, which is the plain case of nothing
  // stored.
  if (problem.empty()) return {};
  return {std::nullopt, file_.path().string() + ": " + problem +
                            "; the form will ask again, and the file will be kept as " +
                            file_.asidePath().filename().string()};
}

std::string ConsentStore::write(ConsentAnswer answer) {
  const std::lock_guard lock(mutex_);
  const nlohmann::json json = {{"answer", answerName(answer)}};
  return file_.write(json.dump() + "\n");
}

std::string ConsentStore::erase() {
  const std::lock_guard lock(mutex_);
  return file_.remove();
}

}  // namespace consentsdk
