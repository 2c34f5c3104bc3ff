#pragma once
// Test guard: the app's texts in the given language ("en", "nb") for the guard's lifetime, then
// the device's language again, also when an assertion leaves the case early.

#include "platform/foundation/LocalizedStrings.h"

namespace testsupport {

class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* language) { foundation::setCurrentLanguageForTesting(language); }
    ~ScopedLanguage() { foundation::setCurrentLanguageForTesting(""); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

} // namespace testsupport
