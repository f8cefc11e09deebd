#pragma once

// Texts the tests scan, and what a scan of them shows and lists.

#include <string>
#include <vector>

namespace telsom::test {

using Texts = std::vector<std::u16string>;

// The worked example: three lines, the middle one empty, CR LF line ends.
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

// An empty text: one line, nothing else.
inline const Texts kEmptyTextLabels = {
    u"0 Tekens (+ Spc/Tabs)",
    u"0 Tekens (- Spc/Tabs)",
    u"0 Letters",
    u"0 Cijfers",
    u"1 Regels",
    u"1 Tekst Regels",
    u"0 Lege Regels",
    u"0 Tekens in 1e lange Regel: 0",
    u"0 Woorden of Getallen",
    u"0 Unieke Woorden",
    u"0 Dubbele Woorden",
    u"0 Getallen / Datums etc.",
    u"0 Letters in 1e lange Woord =",
    u" ",
    u"0 Div.Tekens of Combinaties",
};

// What a run without a text shows (a cancelled dialog): the reset values.
inline const Texts kResetLabels = {
    u"0 Tekens (+ Spc/Tabs)",
    u"0 Tekens (- Spc/Tabs)",
    u"0 Letters",
    u"0 Cijfers",
    u"0 Regels",
    u"0 Tekst Regels",
    u"0 Lege Regels",
    u"0 Tekens in 1e lange Regel: 0",
    u"0 Woorden of Getallen",
    u"0 Unieke Woorden",
    u"0 Dubbele Woorden",
    u"0 Getallen / Datums etc.",
    u"0 Letters in 1e lange Woord =",
    u" ",
    u"0 Div.Tekens of Combinaties",
};

} // namespace telsom::test
