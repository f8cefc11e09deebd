#pragma once

// The worked example of the tests: three lines, the middle one empty, CR LF line
// ends; what a scan of it shows and lists.

#include <string>
#include <vector>

namespace telsom::test {

using Texts = std::vector<std::u16string>;

inline const std::string kExample =
    "De kat zat op de mat.\r\n\r\nOp 08.04.2026 zat de kat er weer.\r\n";

// The fifteen summary labels, in the order of LabelId.
inline const Texts kExampleLabels = {
    u"54 Tekens (+ Spc/Tabs)",
    u"43 Tekens (- Spc/Tabs)",
    u"31 Letters",
    u"8 Cijfers",
    u"4 Regels",
    u"2 Tekst Regels",
    u"2 Lege Regels",
    u"33 Tekens in 1e lange Regel: 3",
    u"13 Woorden of Getallen",
    u"7 Unieke Woorden",
    u"5 Dubbele Woorden",
    u"1 Getallen / Datums etc.",
    u"4 Letters in 1e lange Woord =",
    u"weer ",
    u"4 Div.Tekens of Combinaties",
};

// The folded list.
inline const Texts kExampleList = {u"08.04.2026", u"de (3x)", u"er",   u"kat (2x)",
                                   u"mat",        u"op (2x)", u"weer", u"zat (2x)"};

// The raw list in reading order, before the fold.
inline const Texts kExampleRaw = {u"De",         u"kat", u"zat", u"op",  u"de", u"mat", u"Op",
                                  u"08.04.2026", u"zat", u"de",  u"kat", u"er", u"weer"};

} // namespace telsom::test
