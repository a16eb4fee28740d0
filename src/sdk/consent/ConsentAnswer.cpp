/*
 * Converts consent answers to the spellings kept in the store file and back; an unknown spelling
 * gives no answer.
 */
#include "sdk/consent/ConsentAnswer.h"

namespace consentsdk {

std::string_view answerName(ConsentAnswer answer) {
  return answer == ConsentAnswer::Consent ? "consent" : "refuse";
}

std::optional<ConsentAnswer> answerNamed(std::string_view name) {
  if (name == "consent") return ConsentAnswer::Consent;
  if (name == "refuse") return ConsentAnswer::Refuse;
  return std::nullopt;
}

}  // namespace consentsdk
