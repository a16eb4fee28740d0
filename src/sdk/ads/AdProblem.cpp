/*
 * Formats a problem for logs, so NoFill begins "code 1: ".
 */
#include "sdk/ads/AdProblem.h"

namespace adsdk {

std::string AdProblem::describe() const {
  return "code " + std::to_string(static_cast<int>(code)) + ": " + message;
}

}  // namespace adsdk
