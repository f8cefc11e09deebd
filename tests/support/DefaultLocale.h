#pragma once

// A fixture that sets ICU's default locale for one test and puts the old one back:
// ICU takes its default from the environment, and the order and the lower-casing
// must not follow it.

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace telsom::test {

class DefaultLocaleTest : public testing::Test {
  protected:
    void SetLocale(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
        ASSERT_FALSE(U_FAILURE(status));
    }
    void SetUp() override { saved_ = icu::Locale::getDefault(); }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
    }

    icu::Locale saved_;
};

} // namespace telsom::test
