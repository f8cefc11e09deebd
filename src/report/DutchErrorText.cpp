/*
 * Builds the Dutch message for a failed file step from the error's step, reason, path and system
 * text. DutchErrorText asks DutchReason for the wording and takes an empty answer as the sign to
 * fall back on the system's text.
 */
#include "report/DutchErrorText.h"

#include "platform/text/Utf.h"

namespace telsom {

std::string_view DutchReason(InOutReason reason) {
    switch (reason) {
    case InOutReason::NotFound:
        return "het bestand bestaat niet";
    case InOutReason::NoPermission:
        return "u hebt geen toestemming om het te lezen";
    case InOutReason::Folder:
        return "het is een map";
    case InOutReason::ReadFailed:
        return "er trad een leesfout op";
    case InOutReason::NameTooLong:
        return "de naam is te lang";
    case InOutReason::Vanished:
        return "het bestand is verdwenen";
    case InOutReason::Damaged:
        return "het document is beschadigd";
    case InOutReason::Encrypted:
        return "het document is met een wachtwoord beveiligd";
    case InOutReason::NoText:
        return "het document bevat geen tekst (is het een scan?)";
    case InOutReason::ReadOnce:
        return "een pijp geeft zijn tekst maar één keer";
    case InOutReason::Other:
        break;
    }
    return {};
}

std::string DutchErrorText(const InOutError& error) {
    // Without a known step there is no verb to choose for the Dutch sentence.
    if (error.Step() == InOutStep::Other) return error.what();
    const std::string_view dutch = DutchReason(error.Reason());
    // With neither Dutch words nor system text the sentence would end at its colon.
    if (dutch.empty() && error.SystemText().empty()) return error.what();
    // Dutch words win when both exist.
    const std::string reason = dutch.empty() ? error.SystemText() : std::string(dutch);
    const char* verb = error.Step() == InOutStep::Read ? "lezen" : "openen";
    return "Kan \"" + OneLineUtf8(error.Path()) + "\" niet " + verb + ": " + reason;
}

} // namespace telsom
