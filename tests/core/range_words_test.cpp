// A scan worker's words (RangeWords) and their merge by shard (SpellingShards).

#include "scan/RangeWords.h"
#include "scan/SpellingShards.h"

#include <gtest/gtest.h>

TEST(RangeWords, Placeholder) {}
