#pragma once

#include <optional>
#include <string_view>

namespace consentsdk {

/// What the user chose on the consent form.
enum class ConsentAnswer { Consent, Refuse };

/// "consent" or "refuse".
std::string_view answerName(ConsentAnswer answer);
/// The answer spelled `name`, or nothing.
std::optional<ConsentAnswer> answerNamed(std::string_view name);

}  // namespace consentsdk
