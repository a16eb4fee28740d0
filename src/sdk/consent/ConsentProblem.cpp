/*
 * Puts a problem into one text; NotRefreshed starts with "code 3: ".
 */
#include "sdk/consent/ConsentProblem.h"

namespace consentsdk {

std::string ConsentProblem::describe() const {
  return "code " + std::to_string(static_cast<int>(code)) + ": " + message;
}

}  // namespace consentsdk
