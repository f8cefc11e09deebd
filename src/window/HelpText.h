#pragma once

// The text of the help window: 20 lines, each ended by a lone CR except the last.
// Blanks are part of it (lines 2 and 18 are indented); line 19 is empty.

namespace telsom {

inline constexpr char16_t kHelpText[] =
    u"-- Een programma om dubbele woorden te zoeken.\r"
    u"   Telt dubbele woorden + sorteert ze op aantal  of lengte.\r"
    u"Woorden met een streepje worden als \u00e9\u00e9n woord beschouwd.\r"
    u"Woordscheidening bij punt, komma, apostrophe, haakjes etc..\r"
    u"Getallen worden niet gescheiden bij een . , : - / dit om getallen in,\r"
    u"datums, tijd, bedragen, telefoonnummers e.d. bij elkaar te houden.\r"
    u"Woorden van 1 letter of 3 of meer dezelfde niet-letters worden wel\r"
    u"geteld maar niet vermeld, getallen van 1 of 2 cijfers wel.\r"
    u"Getallen in een woord of andere speciale tekens worden eruit\r"
    u"gefilterd, behalve dus het '-'. Getallen worden apart vermeld.\r"
    u"Met de lengte van getallen wordt geen rekening gehouden.\r"
    u"Voor een beter resultaat om dubbele woorden te tellen en omdat ik\r"
    u"dat handiger vind wordt elk woord omgezet naar kleine letters.\r"
    u"Een combinatie is een set van dezelfde of vreemde tekens.\r"
    u"Woorden van 1 of alleen dezelfde letters worden niet getoond.\r"
    u"Regeleindes (Ctrl+LF) worden niet meegeteld.\r"
    u"- PLAK: het klembord, toont alleen woordenlijst. Woorden\r"
    u"  + getallen worden hierbij zonder uitzondering gescheiden.\r"
    u"\r"
    u"vs 4.0 / 08.04.2026";

} // namespace telsom
