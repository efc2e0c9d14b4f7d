#pragma once
// One answer of the translation endpoint: a source text's meaning in one language.

#include "profile/Languages.h"

#include <string>

namespace overmatch {

struct WordTranslation {
    Languages country = Languages::Arabic;
    std::string meaning;
};

}  // namespace overmatch
