#pragma once

#include <QStringList>

namespace telsom {

// The built-in list of common Dutch function words that "Stopwoorden verbergen"
// hides: articles, pronouns, prepositions, conjunctions and the commonest verbs,
// lower-cased as the list holds its entries.
QStringList DefaultStopWords();

} // namespace telsom
